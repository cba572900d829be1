#pragma once
// The two table numbers of the comprehensive monthly reports, kept in
// "综合月报表.INI" in the program folder: the receivables table number on the first
// line, the collections table number on the second, each ended by CR LF, in the
// offices' code page. Reports B and C read and write the same file.
//
// Each line is one number as it was saved: a number holding a comma or quotes
// comes back unchanged.
#include <QString>

namespace reports::monthlyform {

struct TableNumbers {
    QString receivables = QString::fromUtf8("统01-1表"); // 应收表编号
    QString collections = QString::fromUtf8("统01-2表"); // 实收表编号
    bool operator==(const TableNumbers&) const = default;
};

// "综合月报表.INI" in the program folder.
QString tableNumbersPath();

// The numbers of the file: a missing file gives the defaults; a file of one line
// changes only the first number. False (with the reason) when the file exists but
// cannot be read; the defaults are given then.
bool readTableNumbers(const QString& path, TableNumbers* out, QString* error = nullptr);
// Writes exactly two lines, each ended by CR LF. False (with the reason) on failure.
bool writeTableNumbers(const QString& path, const TableNumbers& numbers, QString* error = nullptr);

} // namespace reports::monthlyform
