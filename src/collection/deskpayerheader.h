#pragma once
// The payer header of the cashier's collection screen: one frame per kind of payer
// (the contract, the household, the parking payer) with the payer's read-only boxes
// and its merge button, the choice of the kind of payer, and the caption naming the
// kind under them. The header keeps the payer it shows (the household's ID, the
// parking payer's ID and kind) and gives the names and merge entries made of it.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "collection/frontdesk.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace collection {

struct HouseholdSummary;
struct ParkingPayer;

// The payer the payer boxes show: the household's 业主表 ID, or the parking payer's
// ID and kind ("登记" for a rented space's registration, "产权" for an owned space).
struct ShownPayer {
    QString household;
    QString parkingId;
    QString parkingKind;
};

class DeskPayerHeader : public QWidget {
    Q_OBJECT
public:
    explicit DeskPayerHeader(QWidget* screen);

    const ShownPayer& shown() const { return m_shown; }
    // The frame of the kind shown.
    void showKind(PayerType kind);
    // The position of a kind's choice in Option3: 4 merchants, 0 households, 1 parking.
    static int kindIndex(PayerType kind);
    // The caption of a kind's choice.
    QString kindText(PayerType kind) const;
    void enableKinds();
    // A kind's choice by its position: ticked, its caption; and the caption of Label5.
    void checkKindAt(int index);
    QString kindCaptionAt(int index) const;
    void setKindCaption(const QString& text);
    // Option3(0), (1) or (4) clicked, with its position.
    std::function<void(int index)> kindClicked;
    // What the merge buttons ask of the screen.
    struct Requests {
        std::function<void()> mergeContracts;  // Command222
        std::function<void()> mergeHouseholds; // Command11
        std::function<void()> mergeParking;    // Command26
    };
    void setRequests(const Requests& requests);
    // "多业户收费" offered (a household shown).
    void enableHouseholdMerge();

    // Every box emptied; with clear() the payer shown forgotten too.
    void clearBoxes();
    void clear();
    // A contract: its number, counterparty, 座落 and whether it is overdue.
    void showContract(const QString& contractNo, const QString& party, const QString& location, bool overdue);
    void clearContract();
    // A household: its ID kept, its summary shown when read.
    void showHousehold(const QString& householdId, const std::optional<HouseholdSummary>& summary);
    // A parking payer, `kind` "登记" or "产权"; `garage` the text of its garage's node.
    void showParking(const QString& id, const QString& kind, const ParkingPayer& p, const QString& garage);
    // The parking payer's boxes emptied; with forgetParking() the one kept too.
    void clearParkingBoxes();
    void forgetParking();
    // A parking payer no longer stored, still kept by its ID and kind.
    void keepParking(const QString& id, const QString& kind);
    bool parkingRegistration() const { return m_shown.parkingKind == QStringLiteral("登记"); }

    QString contractNo() const;
    QString contractParty() const;
    QString location() const;
    QString householdName() const;
    QString parkingOwner() const;
    // The name the receipt's account takes for the kind.
    QString accountName(PayerType kind) const;
    // The text an other-items receipt names its payer with.
    QString otherItemsPayer(PayerType kind) const;
    // The entries of a merge list that the payer shown starts.
    MergeEntry contractEntry() const;
    MergeEntry householdEntry() const;
    MergeEntry parkingEntry(const QString& id) const;

private:
    // The controls, by role, each with its control name.
    QStackedWidget* m_frames = nullptr;    // the frame of the kind chosen
    QGroupBox* m_merchantFrame = nullptr;  // Frame10 "商户信息"
    QGroupBox* m_householdFrame = nullptr; // Frame1 "业户概要信息"
    QGroupBox* m_parkingFrame = nullptr;   // Frame9 "车主（车位产权人）信息"
    // 0 业户地址, 1 业户名称, 2 房屋性质, 3 联系电话, 4 (uncaptioned), 5 车主（车位产权人）,
    // 6 车库名称, 7 车位编号, 8 车牌号, 9 联系电话, 10 合同编号, 11 商户名称, 12 商铺编号,
    // 13 合同状态; all read only.
    QLineEdit* m_payerBoxes[14] = {};             // Text2
    QPushButton* m_mergeContractsButton = nullptr;  // Command222 "合并收费" (merchants)
    QPushButton* m_mergeHouseholdsButton = nullptr; // Command11 "多业户收费"
    QPushButton* m_mergeParkingButton = nullptr;    // Command26 "合并收费" (parking)
    QGroupBox* m_kindFrame = nullptr;               // Frame7 "收款对象选择"
    // 4 "商户", 0 "本区域业户", 1 "商户停车收费"; 2 and 3 are the history panel's
    // "按项目" / "按应收年月" order (DeskHistoryPanel's), not set here.
    QRadioButton* m_payerKinds[5] = {};     // Option3
    QLabel* m_payerKindLabel = nullptr;     // Label5: the payer kind: "收款对象：…"

    ShownPayer m_shown;
};

} // namespace collection
