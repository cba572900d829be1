#pragma once
// What hangs on a contract besides its units: payment modes (合同支付方式设置),
// base-rent tiers (商铺基本租金设置) and attachments (合同信息附件).
// Writes run in one transaction each; refusals come back as Outcomes.
#include <QDate>
#include <QList>
#include <QString>

#include "common/blob.h" // the working copies and the executable-type rule of the attachments
#include "contracts/contractdata.h"
#include "contracts/contractrules.h"

class Db;
class Prompter;
struct Session;

namespace contracts {

// Payment modes.
struct PaymentMode {
    qint64 id = 0;
    QString feeCode;
    QString feeEntry; // "code name" with the catalogue name
    QDate start, end;
    int months = 0;
    bool includeMonth = false;
    QString remark;
};
// The contract's payment modes whose fee item is in the catalogue, by fee item, start.
QList<PaymentMode> paymentModes(Db& db, qint64 contractId);
// Inserts (id 0) or updates a payment mode of the contract; a new mode that starts
// inside a span of the same contract and fee item is refused, a changed one is not.
struct PaymentOutcome : Outcome {
    qint64 id = 0;
};
PaymentOutcome savePaymentMode(Db& db, qint64 contractId, qint64 id, const PaymentCheck& checked, bool includeMonth, const QString& remark);
void deletePaymentMode(Db& db, qint64 contractId, qint64 id);

// Base-rent tiers.
struct Tier {
    qint64 id = 0;
    QString tier;
    QDate start, end;
    Decimal monthly;
    std::optional<Decimal> daily;
    QString remark;
};
QList<Tier> tiers(Db& db, const QString& contractNumber);
// The rows as the tier list shows them.
QList<TierRow> tierRows(const QList<Tier>& tiers);
// Saves row r of the list (checked against its neighbours first): a row without an
// id is added as the next tier of the contract. A refused check names its field.
struct TierSave : Outcome {
    TierField field = TierField::None;
    bool opensCalendar = false; // as the tier check says
};
TierSave saveTier(Db& db, qint64 contractId, const QList<TierRow>& rows, int r, const Session& user, const QDateTime& now);
// Deletes the contract's last tier.
Outcome deleteLastTier(Db& db, qint64 contractId);

// Attachments.
struct Attachment {
    qint64 id = 0;
    QString name;
    QString kind; // "文件", "图片"
};
QList<Attachment> attachments(Db& db, qint64 contractId);
// Stores the file with the contract; the stored name is the plain file name. A file
// that cannot be read is told through the prompter and nothing is stored.
struct AttachOutcome : Outcome {
    qint64 id = 0;
    QString name;
};
AttachOutcome addAttachment(Db& db, qint64 contractId, const QString& filePath, Prompter& prompter);
// Deletes an attachment of this contract (never one of another contract).
bool deleteAttachment(Db& db, qint64 contractId, qint64 attachmentId);
// The folder of a contract's working copies: Temp/<contract ID> in the data folder.
QString attachmentFolder(qint64 contractId);
// Writes the working copy (<attachment ID>_<plain name> in that folder, any size,
// empty included); returns its path, or an empty text with *error set.
QString extractAttachment(Db& db, qint64 contractId, qint64 attachmentId, QString* error = nullptr);

// The main-terms template "主要条款.TXT" of the data folder.
QString readTermsTemplate();
bool writeTermsTemplate(const QString& terms, QString* error = nullptr);

} // namespace contracts
