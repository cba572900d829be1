#pragma once
// A contract's commission standard under one mode, fee item by fee item (the rows
// of 合同收费提成标准设置 with that contract, fee item and mode): read, or offered
// from the mode's bands as a template; saved in one transaction; deleted by band.
#include <QList>
#include <QString>

class Db;

namespace commission {

// One band as the standards grid holds it: texts as shown ("0.00", empty for NULL).
struct StandardBand {
    qint64 id = 0;    // 0: a template row or a new band
    QString seq;      // "序"
    QString itemName; // "收费项目"
    QString method;
    QString lower;
    QString upper;
    QString rate;
    QString fixedFee;
};
// The stored bands of the contract, fee item and mode by lower limit (seq 1, 2, ...).
QList<StandardBand> readContractStandard(Db& db, const QString& contractNo, const QString& itemCode, const QString& modeCode);
// The mode's bands as a template (ids 0).
QList<StandardBand> standardTemplate(Db& db, const QString& modeCode);

// The band field a standard refusal concerns; the screen opens its cell.
enum class StandardField { None, Method, Lower, Upper, Rate, FixedAmount };
// The first refusal of the rows from the top: the message, the row index and the
// field the screen opens (None: no cell). A percentage above 100 is refused as the
// mode bands refuse it.
struct StandardRefusal {
    QString message;
    int row = -1;
    StandardField field = StandardField::None;
    bool refused() const { return !message.isEmpty(); }
};
StandardRefusal checkStandardBands(const QList<StandardBand>& rows);

struct StandardKeys {
    QString tenantCode;
    QString contractNo;
    QString modeCode;
    QString itemCode;
    QString itemName;
};
// Saves the grid's rows in one transaction: a row with an id updates that band (only
// while it exists), one without is inserted with the keys. A grid of template rows only
// is inserted only while the contract, fee item and mode have no stored rows. Refusals
// throw DbError::refusal.
void saveContractStandard(Db& db, const StandardKeys& keys, const QList<StandardBand>& rows, const QString& operatorNo);
void deleteStandardBand(Db& db, qint64 id);

} // namespace commission
