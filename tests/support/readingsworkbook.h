#pragma once
// Readings workbooks of any size for the import's tests and benchmark, written part by
// part straight into the zip (never held whole), and the peak memory a piece of work
// adds to the process.
#include <QString>
#include <functional>

struct ReadingsWorkbookShape {
    QString month;           // the month line above the header ("统计年月:YYYYMM")
    int rows = 0;            // meter rows below the "序" header, meters M000001, M000002, …
    qint64 blankBytes = 0;   // blanks inside the sheet's data before the header (a bomb's filling)
    int emptyRows = 0;       // empty rows before the header
};
// The sheet "抄见数输入": A the row number, D the meter, F a reading, G a date cell, J a price.
bool writeReadingsWorkbook(const QString& path, const ReadingsWorkbookShape& shape);

// How far the process's peak resident memory rose above its resident memory before
// `work`, in bytes (the peak is reset first); -1 where the system does not say.
qint64 peakMemoryGrowth(const std::function<void()>& work);
