#pragma once
// The frames of choices on the left of the comprehensive monthly report screens: a
// frame of tickable entries with its "全部" box (the offices, and report C's property
// natures), and the fee item tree with its "全部" box. Each keeps its entries' codes
// and answers what is ticked; the screen hears the ticks.
#include <QGroupBox>
#include <QHash>
#include <QStringList>
#include <functional>

class Db;
class QColor;

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class TickTree;

namespace reports::monthlyform {

struct FeeItemNode;

class TickListFrame : public QGroupBox {
    Q_OBJECT
public:
    // The frame `frameName` captioned `caption` on `panel`, its box `allName` over its
    // list `listName`.
    TickListFrame(const QString& caption, QWidget* panel, const QString& frameName, const QString& allName, const QString& listName);

    // A tickable, unticked entry at the end, standing for `code`; no handler hears it.
    void addEntry(const QString& text, const QString& code);
    // The codes of the ticked entries, in list order, and how many they are.
    QStringList tickedCodes() const;
    int tickedCount() const;
    // Ticks or clears every entry, each change heard as a click of the list.
    void tickAll(bool on);
    // The same, heard by no handler.
    void tickAllQuietly(bool on);
    // How many entries the list holds.
    int entryCount() const;
    // `clicked` runs on a click of the "全部" box, with its new state.
    void whenAllClicked(std::function<void(bool)> clicked);
    // `clicked` runs on every click of an entry, after the frame's own hooks.
    void whenEntryClicked(std::function<void()> clicked);

    // An entry ticked or unticked (by a click or by `tickAll`).
    std::function<void()> ticked;
    // A click on an entry that left its tick as it was (a click that changes a tick is
    // heard by `ticked`).
    std::function<void()> clickedUnchanged;

private:
    QCheckBox* m_allBox = nullptr; // Check3 (offices), Check7 (natures): ticks or clears every entry: "全部"
    QListWidget* m_list = nullptr; // Combo1 (offices), List1 (natures): the entries, each ticked or not, the code in the item data

    bool m_quiet = false;
    QListWidgetItem* m_pressed = nullptr; // the entry under the mouse press
    Qt::CheckState m_pressedState = Qt::Unchecked;
};

class FeeItemFrame : public QGroupBox {
    Q_OBJECT
public:
    // The fee item frame (Frame4) captioned `caption` on `panel`.
    FeeItemFrame(const QString& caption, QWidget* panel);

    // The ticked items' codes and, in the same order, the names the tree shows.
    void tickedItems(QStringList& codes, QStringList& names) const;
    // Every fee item of the catalogue into the tree, with pictures, opened (throws DbError).
    void fillFrom(Db& db);
    // Empties the tree.
    void clearItems();
    // The items under a node of their category each, in the order given (an item
    // without a category under "（无类别）"), the category nodes bold in their colours;
    // gives the codes of the items without a category.
    QStringList fillByCategory(const QList<FeeItemNode>& items, const QColor& categoryBack, const QColor& categoryText);
    // Each item's text as the tree shows it, by its code.
    QHash<QString, QString> itemTexts() const;

private:
    QCheckBox* m_allBox = nullptr; // Check6: ticks or clears every fee item of TreeView2: "全部"
    TickTree* m_tree = nullptr;    // TreeView2: fee items, keys "X" and the code; the ticked ones reported
};

} // namespace reports::monthlyform
