#pragma once
// The fee item the fee standard screen works on: every fee item in one drop-down
// (Combo3) and, as a shortcut, those the contract has periods for (Combo4). The
// choice keeps the items it listed, one (code, name) per drop-down entry; the screen
// lays the two lists out and lists the chosen item's periods.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class OverlayPanel;
class QBoxLayout;
class QComboBox;
class QWidget;

class FeeItemChoice : public QObject {
public:
    explicit FeeItemChoice(QObject* owner);

    // Lists in Combo3 every fee item of the run's list (loaded when the main window
    // opened), none chosen.
    void listItems();
    // The fee items listed, (code, name) in Combo3's order.
    const QList<std::pair<QString, QString>>& items() const { return m_items; }
    // Lists in Combo4 the fee items the contract has periods for, none chosen.
    void listContractItems(const QString& contractNo);
    bool contractHasItem(const QString& code) const;

    // Chooses the item of `code` in Combo3; false when it is not listed.
    bool choose(const QString& code);
    bool chosen() const;
    // The chosen item (empty when none), and its entry as Combo3 shows it.
    QString code() const;
    QString name() const;
    QString shownText() const;
    bool rentChosen() const; // "01 租金": the base-rent tiers can be copied

    // An item picked by the user in either list.
    std::function<void()> onChosen;

    // Combo4 with its caption ("已设置的收费项目") into `row`; Combo3 with its ("收费项目").
    void addContractItemsTo(QBoxLayout* row) const;
    void addItemsTo(QBoxLayout* row) const;
    // Both lists locked while `panel` is open, with the screen's own parts locked before
    // and after them.
    void lockWhileOpen(OverlayPanel& panel, const QList<QWidget*>& before, const QList<QWidget*>& after) const;

private:
    QComboBox* itemsBox = nullptr;         // Combo3: 收费项目
    QComboBox* contractItemsBox = nullptr; // Combo4: 已设置的收费项目
    QList<std::pair<QString, QString>> m_items; // Combo3's fee items (code, name), in its order
};
