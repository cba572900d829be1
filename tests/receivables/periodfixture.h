// The fixture the fee period suites share: one database holding contract HT-1, and
// no fee period, receivable or closed month left over from the case before.
#pragma once

#include <QtTest/QtTest>
#include <memory>

#include "common/db.h"
#include "support/testdb.h"

namespace periodfixture {

// A fresh database with the contract HT-1 of customer KH-1 over the given area.
inline std::unique_ptr<TestDb> openWithContract(double area)
{
    auto testDb = std::make_unique<TestDb>();
    Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 面积) VALUES ('HT-1', 'KH-1', ?)"), {area});
    return testDb;
}

// Removes the fee periods with their commission bands and receivables, and reopens
// every closed month.
inline void clearPeriods(Db& db)
{
    db.execute(QStringLiteral("DELETE FROM WYZJ"));
    db.execute(QStringLiteral("DELETE FROM 合同收费提成标准设置"));
    db.execute(QStringLiteral("DELETE FROM 合同收费标准设置"));
    db.execute(QStringLiteral("DELETE FROM 封帐"));
}

} // namespace periodfixture
