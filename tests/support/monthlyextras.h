#pragma once
// What the comprehensive monthly reports read beyond the report fixture, added the same
// way into each database a check runs on (see monthlyextras.cpp for the rows).
#include <QtGlobal>

class Db;

namespace monthlyextras {

// The rows' keys a test names.
struct Extras {
    qint64 unit201 = 0;
    qint64 floating = 0;
    qint64 ownership = 0;
};

// A household account on A103 with the owner's lines, two street committees serving A座
// (东区一街坊 of office 41, 西区街坊 of office 42), a building of office 41 at 中山路5弄3号
// with unit 201 and its opening balance of 500.00 on item 02 with four collections, and
// garage G1 一号车库 of office 42 with a registration without a space number (孙车主) and
// an owned space P-09 (钱产权, 浙B00001) charged 120.00 for 202502 and 202503, both
// collected on 2025-03-12.
Extras add(Db& db);

} // namespace monthlyextras
