#pragma once
// A front desk merge list ("合并收款业户列表", "车位合并收款列表"): the payers whose open
// receivables go on one receipt, each listed once, under the panel's title with
// "确定", "删除" and "退出" below. The panel keeps the entries (text and payer key)
// it lists; the screen adds the payers chosen in its trees and collects on "确定".
#include <QFrame>
#include <QStringList>
#include <functional>

#include "collection/frontdesk.h"

class QListWidget;
class QPushButton;

namespace collection {

class DeskMergePanel : public QFrame {
    Q_OBJECT
public:
    // `buttonNames`: the control names of 确定, 删除 and 退出.
    DeskMergePanel(QWidget* screen, const QString& name, const QString& title, const QString& listName, const QStringList& buttonNames);

    // What the panel's buttons ask of the screen.
    struct Requests {
        std::function<void()> ok;     // 确定
        std::function<void()> remove; // 删除
        std::function<void()> quit;   // 退出
    };
    void setRequests(const Requests& requests);

    // Starts a list of `kind` with the entries `first`.
    void open(PayerKind kind, const QList<MergeEntry>& first);
    // Hides the panel and ends the list.
    void closeList();
    // Lists a payer; false with the message when it is refused (already listed).
    bool add(const MergeEntry& entry, QString* message = nullptr);
    // "删除": the entry chosen in the list.
    void removeCurrent();

    PayerKind kind() const { return m_entries.kind(); }
    QStringList keys() const { return m_entries.keys(); }
    const QList<MergeEntry>& entries() const { return m_entries.entries(); }

private:
    QListWidget* m_list = nullptr;   // List5 / List1
    QPushButton* m_ok = nullptr;     // Command12 / Command25
    QPushButton* m_remove = nullptr; // Command13 / Command24
    QPushButton* m_quit = nullptr;   // Command14 / Command23

    void listEntry(const MergeEntry& e);
    MergeList m_entries;
};

} // namespace collection
