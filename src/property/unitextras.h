#pragma once
// A unit's facilities (单元设施设备) and room details (室详细), and the detail
// template file that names the details every unit should carry.
#include <QList>
#include <QString>
#include <QStringList>

#include "property/unitrules.h"

class Db;

namespace property::facilities {
QList<FacilityLine> list(Db& db, qint64 unitId);
// Stores the whole list in one transaction: lines with an ID are updated, the others
// inserted; blank lines are skipped. Throws DbError; the caller checks the lines first
// (checkFacilityLines).
void save(Db& db, qint64 unitId, const QList<FacilityLine>& lines);
void remove(Db& db, qint64 id);
} // namespace property::facilities

namespace property::roomdetails {
QList<DetailLine> list(Db& db, qint64 unitId);
// Stores every line in one transaction (updates by ID, inserts the rest).
void save(Db& db, qint64 unitId, const QList<DetailLine>& lines);
void remove(Db& db, qint64 id);

// The template file "SXX.INI" in the program folder.
QString templatePath();
// The names of the first line, split at every ","; empty when there is no file or the line is empty.
// A file that is there but cannot be read gives none either, and its error number and
// description in `failure` when given.
QStringList readTemplate(const QString& path, QString* failure = nullptr);
// Writes the names joined by "," as one line ending in CR LF; false when the file cannot be written.
bool writeTemplate(const QString& path, const QStringList& names);
} // namespace property::roomdetails
