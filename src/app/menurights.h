#pragma once
// Menu rights, the special-review right and the lists the main window loads.
#include <QHash>
#include <QList>
#include <QString>

#include "app/menu.h"
#include "common/session.h"

class Db;

namespace app::rights {

struct Grant {
    QString formName;
    bool popedom = false;
};

// The post's grants for this program, false ones first (throws DbError).
QList<Grant> loadGrants(Db& db, const QString& postCode, const QString& programName);
// Enabled flag of every entry after the rights: all disabled but the exempt
// entries and separators, then each grant in order sets its entry.
QHash<QString, bool> enabledEntries(const QList<MenuEntry>& entries, const QList<Grant>& grants);
// Every entry enabled (the super user, and the design state).
QHash<QString, bool> allEnabled(const QList<MenuEntry>& entries);

// The menu entries whose right opens a form: the entries that open it; for a form that
// only other screens open, the entry whose right stands for it (the invoicing items the
// invoicing settings' right, the receipt query the desk's right). Empty: the form has
// no right of its own and its opener's right covers it.
QStringList entriesOpening(const QString& formName);
// Why the user may not open the form with these enabled entries; empty when he may.
QString openRefusal(const QString& formName, const QHash<QString, bool>& enabled);

bool hasSpecialReviewRight(Db& db, const QString& deptNo, const QString& postCode);
QList<FeeItem> loadFeeItems(Db& db);
QStringList loadMeasureUnits(Db& db);

} // namespace app::rights
