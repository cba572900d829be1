#include "receipts/frm自定义票据格式设置.h"

#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "receipts/layoutpage.h"
#include "receipts/layoutpapertab.h"
#include "common/text.h"

using design::CellUse;
using design::Kind;

namespace {

// Each element grid: its row number, then the element's cells (a text's text, a field's name first).
constexpr int kNumberCol = 0;
constexpr int kFirstCellCol = 1;

int k(Kind kind)
{
    return int(kind);
}

// Keys of a grid's cell editor: Enter commits the cell; on a number cell every
// other key goes through the number-cell rule.
class CellEditorKeys : public QObject {
public:
    CellEditorKeys(QLineEdit* box, std::function<void()> enter, std::function<bool()> numeric)
        : QObject(box), m_box(box), m_enter(std::move(enter)), m_numeric(std::move(numeric))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_box) return false;
        if (e->type() == QEvent::InputMethod && m_numeric()) {
            // Each character an input method commits is one key.
            QString text = m_box->text();
            int at = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
            int selected = int(m_box->selectedText().size());
            for (const QChar ch : static_cast<QInputMethodEvent*>(e)->commitString()) {
                const KeyVerdict v = design::numberCellKey(ch.unicode(), text, at, selected);
                if (!v.accepted()) {
                    Messages::info(v.message);
                    return true;
                }
                text = text.left(at) + ch + text.mid(at + selected);
                ++at;
                selected = 0;
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_enter();
            return true;
        }
        if (!m_numeric()) return false;
        const int code = NumberKeyFilter::characterCode(key->key(), key->modifiers(), key->text());
        if (code == 0) return false;
        const int from = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        const KeyVerdict v = design::numberCellKey(code, m_box->text(), from, int(m_box->selectedText().size()));
        if (v.accepted()) return false;
        Messages::info(v.message);
        return true;
    }

private:
    QLineEdit* m_box;
    std::function<void()> m_enter;
    std::function<bool()> m_numeric;
};

// Twips of the grids' columns: "序", the values, the hidden ID.
QList<int> columnTwips(Kind kind)
{
    switch (kind) {
    case Kind::Line: return {420, 760, 760, 760, 760, 600, 0};
    case Kind::Text: return {420, 1500, 700, 700, 900, 600, 560, 0};
    case Kind::Field: return {380, 1100, 560, 560, 560, 380, 760, 500, 480, 0};
    }
    return {};
}

} // namespace

frm自定义票据格式设置::frm自定义票据格式设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm自定义票据格式设置"));
    setWindowTitle(S("自定义票据格式设置"));
    // Room for the tools and a whole receipt where the main window has it.
    QSize size(1000, 700);
    if (WindowHost* host = WindowHost::instance(); host && host->mainWindow())
        size = size.expandedTo(QSize(1320, 920).boundedTo(host->innerSize() - QSize(40, 60)));
    resize(size);
    centreWhenFirstShown(this);
    chooseFont = [this](const QFont& preset) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, preset, this, S("字体"));
        if (!ok) return std::nullopt;
        return f;
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(3, 4, 3, 3);
    buildTools();
    middle->addWidget(m_tools);
    m_view = new QScrollArea(this);
    m_view->setObjectName(S("Picture3"));
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_view->horizontalScrollBar()->setObjectName(S("HScroll1"));
    m_view->verticalScrollBar()->setObjectName(S("VScroll1"));
    m_page = new LayoutPage;
    m_page->setLayoutModel(&m_layout);
    m_paperRoom = new QWidget;
    auto* room = new QVBoxLayout(m_paperRoom);
    room->setSizeConstraint(QLayout::SetFixedSize);
    room->setContentsMargins(0, 0, 0, 0);
    room->addWidget(m_page);
    m_view->setWidget(m_paperRoom);
    // One step of a scroll bar moves the page by a millimetre.
    const int mm = qMax(1, qRound(m_page->scale().px(1)));
    m_view->horizontalScrollBar()->setSingleStep(mm);
    m_view->verticalScrollBar()->setSingleStep(mm);
    middle->addWidget(m_view, 1);
    outer->addLayout(middle, 1);
    buildCommandBar();
    outer->addWidget(makeOperatorStatusBar(this));

    m_page->pressed = [this](Kind kind, int i) {
        Grid* g = grid(kind);
        if (g->Row() != i + 1) cellEditor(kind)->hide(); // an editor left open must not write into another row
        g->setRow(i + 1);
    };
    m_page->dragged = [this](Kind kind, int i) { afterDrag(kind, i); };
    m_page->textDoubleClicked = [this](int i) { grid(Kind::Text)->setRow(i + 1); };
    m_page->emptyClicked = [this] { 清除选择(); };
    m_page->textTyped = [this](int i, const QString& t) {
        m_layout.texts[i].text = t;
        setShownCell(Kind::Text, i + 1, kFirstCellCol, t);
        afterDrag(Kind::Text, i);
    };

    loadList(0);
    if (m_list->count() > 0) {
        m_list->setCurrentIndex(0);
        showLayout(false);
    } else {
        新增格式();
    }
}

Grid* frm自定义票据格式设置::grid(Kind kind) const
{
    return m_grids[k(kind)];
}

QLineEdit* frm自定义票据格式设置::cellEditor(Kind kind) const
{
    return m_editors[k(kind)];
}

QPushButton* frm自定义票据格式设置::dotsButton(Kind kind) const
{
    return kind == Kind::Text ? m_textDots : kind == Kind::Field ? m_fieldDots : nullptr;
}

void frm自定义票据格式设置::buildCommandBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(S("Picture2"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(S("自定义格式名称"), bar));
    m_list = namedComboBox(bar, S("Combo2"));
    m_list->setEditable(true);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setMinimumWidth(220);
    row->addWidget(m_list);
    m_newButton = namedButton(bar, S("新增格式"), S("Command9"));
    m_deleteLayout = namedButton(bar, S("删除格式"), S("Command11"));
    m_deleteLayout->setEnabled(false); // layouts are kept for the receipts printed on them
    QPushButton* refresh = namedButton(bar, S("刷新"), S("Command12"));
    QPushButton* save = namedButton(bar, S("保存格式"), S("Command13"));
    QPushButton* exit = namedButton(bar, S("退出"), S("Command14"));
    row->addStretch(1);
    for (QPushButton* b : {m_newButton, m_deleteLayout, refresh, save, exit}) row->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);

    connect(m_list, &QComboBox::activated, this, [this] { showLayout(false); });
    connect(m_newButton, &QPushButton::clicked, this, [this] { m_new ? 刷新() : 新增格式(); });
    connect(refresh, &QPushButton::clicked, this, [this] { 刷新(); });
    connect(save, &QPushButton::clicked, this, [this] { 保存格式(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

QWidget* frm自定义票据格式设置::buildElementTab(Kind kind, const char* frameName, const char* tab)
{
    static const char* const gridNames[] = {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3"};
    static const char* const editorNames[] = {"Text1", "Text2", "Text8"};
    static const char* const addNames[][2] = {{"画线", "Command1"}, {"添加", "Command3"}, {"添加", "Command5"}};
    static const char* const deleteNames[][2] = {{"删除线", "Command2"}, {"删除", "Command4"}, {"删除", "Command6"}};
    auto* f = new QWidget;
    f->setObjectName(S(frameName));
    m_tabs->addTab(f, S(tab));
    m_frames[k(kind)] = f;
    auto* v = new QVBoxLayout(f);
    auto* g = new Grid(f);
    g->setObjectName(S(gridNames[k(kind)]));
    const QStringList heads = design::headers(kind);
    const QList<int> widths = columnTwips(kind);
    g->setCols(int(heads.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setColWidth(c, widths[c]);
    }
    m_grids[k(kind)] = g;
    v->addWidget(g);
    auto* add = namedButton(f, S(addNames[k(kind)][0]), S(addNames[k(kind)][1]));
    QPushButton* del = namedButton(f, S(deleteNames[k(kind)][0]), S(deleteNames[k(kind)][1]));
    m_deletes[k(kind)] = del;
    del->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(del);
    row->addStretch(1);
    v->addLayout(row);

    QLineEdit* ed = namedLineEdit(f, S(editorNames[k(kind)]));
    ed->hide();
    m_editors[k(kind)] = ed;
    new CellEditorKeys(
        ed, [this, kind] { commitEditor(kind); }, [this, kind] { return design::cellUse(kind, grid(kind)->Col()) == CellUse::Number; });

    connect(g, &Grid::cellClickedAt, this, [this, kind](int, int) { 选择(kind); });
    connect(add, &QPushButton::clicked, this, [this, kind] { addRow(kind); });
    connect(del, &QPushButton::clicked, this, [this, kind] { 删除(kind); });
    return f;
}

void frm自定义票据格式设置::buildTools()
{
    m_tools = new QWidget(this);
    m_tools->setObjectName(S("Picture1"));
    m_tools->setFixedWidth(420);
    auto* v = new QVBoxLayout(m_tools);
    v->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(m_tools);
    m_tabs->setObjectName(S("TabStrip1"));
    v->addWidget(m_tabs);

    buildElementTab(Kind::Line, "Frame1", "画线");
    QWidget* f2 = buildElementTab(Kind::Text, "Frame2", "文字");
    QWidget* f3 = buildElementTab(Kind::Field, "Frame3", "票据内容");
    m_textDots = namedButton(f2, S("…"), S("Command15"));
    m_fieldDots = namedButton(f3, S("…"), S("Command16"));
    for (QPushButton* b : {m_textDots, m_fieldDots}) {
        b->setFixedWidth(22);
        b->hide();
    }
    m_names = new QListWidget(f3);
    m_names->setObjectName(S("List1"));
    m_names->addItems(receipt::fieldNames());
    m_names->setFixedHeight(180);
    m_names->hide();

    // Pictures: layouts hold none, so the tab only shows its empty list.
    auto* f4 = new QWidget;
    f4->setObjectName(S("Frame4"));
    m_tabs->addTab(f4, S("插入图片"));
    auto* v4 = new QVBoxLayout(f4);
    auto* pictures = new Grid(f4);
    pictures->setObjectName(S("MSFlexGrid4"));
    const QStringList heads{S("序"), S("图片"), S("L"), S("T"), S("W"), S("H")};
    pictures->setCols(int(heads.size()));
    pictures->setRows(1);
    for (int c = 0; c < heads.size(); ++c) pictures->setTextMatrix(0, c, heads[c]);
    v4->addWidget(pictures);
    auto* pictureButtons = new QHBoxLayout;
    for (auto [caption, name] : {std::pair{"添加", "Command8"}, std::pair{"删除", "Command7"}}) {
        QPushButton* b = namedButton(f4, S(caption), S(name));
        b->setEnabled(false);
        pictureButtons->addWidget(b);
    }
    pictureButtons->addStretch(1);
    v4->addLayout(pictureButtons);

    // Page settings.
    m_paperTab = new LayoutPaperTab;
    m_tabs->addTab(m_paperTab, S("页面设置"));
    m_paperTab->gridChanged = [this] { applyPage(); };

    connect(m_textDots, &QPushButton::clicked, this, [this] { 按钮(Kind::Text); });
    connect(m_fieldDots, &QPushButton::clicked, this, [this] { 按钮(Kind::Field); });
    connect(m_paperTab->m_confirm, &QPushButton::clicked, this, [this] { 确定(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { m_page->showHandles(-1); });
    connect(m_names, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        const int r = grid(Kind::Field)->Row();
        if (r >= 1 && r <= m_layout.fields.size()) {
            m_layout.fields[r - 1].name = it->text();
            setShownCell(Kind::Field, r, kFirstCellCol, it->text());
            m_page->update();
        }
        m_names->hide();
    });
}

void frm自定义票据格式设置::loadList(qint64 selectId)
{
    m_list->clear();
    runGuarded(
        [&] {
            for (const receipt::LayoutEntry& e : receipt::layoutsOf(Db::shared(), Session::current().CurrentDeptNo)) {
                m_list->addItem(e.name, e.id);
                if (e.id == selectId) m_list->setCurrentIndex(m_list->count() - 1);
            }
        },
        [&](const DbError& e) { Messages::info(e.text()); });
    if (!selectId) m_list->setCurrentIndex(-1);
}

void frm自定义票据格式设置::showLayout(bool shown)
{
    m_loaded = shown;
    m_tools->setEnabled(shown);
    m_view->setVisible(shown);
}

void frm自定义票据格式设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    applyPage(); // a size typed into the boxes shows even before it is confirmed
}

void frm自定义票据格式设置::新增格式()
{
    清除选择();
    m_new = true;
    m_newButton->setText(S("取消新增"));
    m_paperTab->m_confirm->setEnabled(false);
    // A new layout starts empty: nothing of the layout shown before goes with it.
    m_layout = ReceiptLayout();
    m_layout.dept = Session::current().CurrentDeptNo;
    // The name typed or shown, "需使用票据管理" and the sheets per book stay as they are.
    const QString name = m_list->currentText();
    m_list->setCurrentIndex(-1);
    m_list->setEditText(name);
    m_paperTab->showPaper(m_layout);
    for (Kind kind : {Kind::Line, Kind::Text, Kind::Field}) fillGrid(kind);
    m_page->setLayoutModel(&m_layout);
    applyPage();
    m_tabs->setCurrentIndex(4);
    showLayout(true);
}

void frm自定义票据格式设置::刷新()
{
    清除选择();
    m_new = false;
    m_newButton->setText(S("新增格式"));
    const int i = m_list->currentIndex();
    if (i < 0 || m_list->currentText() != m_list->itemText(i)) {
        showLayout(false);
        return;
    }
    std::optional<ReceiptLayout> l;
    if (!runGuarded([&] { l = receipt::loadLayout(Db::shared(), m_list->itemData(i).toLongLong()); },
                    [&](const DbError& e) { Messages::info(e.text()); }))
        return;
    if (!l) {
        Messages::info(S("该票据格式已不存在"));
        return;
    }
    m_layout = *l;
    m_paperTab->showReceiptSettings(m_layout);
    m_paperTab->showPaper(m_layout);
    for (Kind kind : {Kind::Line, Kind::Text, Kind::Field}) fillGrid(kind);
    m_page->setLayoutModel(&m_layout);
    applyPage();
    m_paperTab->m_confirm->setEnabled(true);
    m_tabs->setCurrentIndex(0);
    showLayout(true);
}

void frm自定义票据格式设置::applyPage()
{
    if (!m_page || !m_paperRoom) return;
    m_paperTab->applyTo(*m_page);
    // Paper larger than the viewport scrolls on 45 mm past its far edge; smaller paper is centred.
    const int room = qRound(m_page->scale().px(45));
    const QSize inner = m_view->maximumViewportSize();
    m_paperRoom->layout()->setContentsMargins(0, 0, m_page->width() > inner.width() ? room : 0, m_page->height() > inner.height() ? room : 0);
    m_paperRoom->adjustSize();
    // The paper starts at its top-left corner.
    m_view->horizontalScrollBar()->setValue(0);
    m_view->verticalScrollBar()->setValue(0);
}

void frm自定义票据格式设置::确定()
{
    if (m_new || !m_loaded || m_layout.id == 0) return;
    m_paperTab->readInto(m_layout);
    if (!(m_layout.height > 0) || !(m_layout.width > 0) || m_layout.height > 10000 || m_layout.width > 10000) {
        Messages::info(S("纸张的高和宽必须是大于0的毫米数"));
        return;
    }
    if (!runGuarded([&] { receipt::savePaper(Db::shared(), m_layout); }, [&](const DbError& e) { Messages::info(e.text()); })) return;
    applyPage();
}

bool frm自定义票据格式设置::保存格式()
{
    m_paperTab->readInto(m_layout);
    m_layout.name = m_new ? m_list->currentText() : (m_loaded ? m_layout.name : m_list->currentText());
    if (m_layout.dept.isEmpty()) m_layout.dept = Session::current().CurrentDeptNo;
    const QString refusal = receipt::layoutRefusal(m_layout);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return false;
    }
    // The page was hidden by a choice in the list: what it holds belongs to no layout named there.
    if (!m_new && (!m_loaded || m_layout.id == 0)) {
        Messages::info(S("请先按[刷新]调出要保存的票据格式"));
        return false;
    }
    if (!runGuarded([&] { receipt::saveLayout(Db::shared(), m_layout); },
                    [&](const DbError& e) { Messages::info(e.isRefusal() ? e.text() : S("保存票据格式失败：") + e.text()); }))
        return false;
    // Reminders of a saved layout: a refused save only says why.
    const QString reminder = design::saveReminder(m_layout, m_new);
    if (!reminder.isEmpty()) Messages::info(reminder);
    loadList(m_layout.id);
    刷新();
    return true;
}

void frm自定义票据格式设置::fillGrid(Kind kind)
{
    Grid* g = grid(kind);
    const int col = g->Col();
    g->setRedraw(false);
    const int n = design::elementCount(m_layout, kind);
    g->setRows(n + 1);
    m_shownCells[k(kind)].resize(n);
    for (int i = 0; i < n; ++i) writeRow(kind, i);
    g->setRedraw(true);
    if (col >= 1) g->setCol(col);
    m_deletes[k(kind)]->setEnabled(false);
}

void frm自定义票据格式设置::writeRow(Kind kind, int i)
{
    Grid* g = grid(kind);
    const QStringList cells = design::rowCells(m_layout, kind, i);
    QList<QStringList>& shown = m_shownCells[k(kind)];
    if (shown.size() <= i) shown.resize(i + 1);
    shown[i] = cells;
    g->setTextMatrix(i + 1, kNumberCol, QString::number(i + 1));
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(i + 1, kFirstCellCol + c, cells[c]);
    qint64 id = 0;
    if (kind == Kind::Line) id = m_layout.lines[i].id;
    if (kind == Kind::Text) id = m_layout.texts[i].id;
    if (kind == Kind::Field) id = m_layout.fields[i].id;
    g->setTextMatrix(i + 1, design::idColumn(kind), id ? QString::number(id) : QString());
}

QString frm自定义票据格式设置::shownCell(Kind kind, int row, int col) const
{
    return m_shownCells[k(kind)].value(row - 1).value(col - kFirstCellCol);
}

void frm自定义票据格式设置::setShownCell(Kind kind, int row, int col, const QString& text)
{
    QList<QStringList>& shown = m_shownCells[k(kind)];
    if (row >= 1 && row <= shown.size() && col >= kFirstCellCol) {
        QStringList& cells = shown[row - 1];
        while (cells.size() <= col - kFirstCellCol) cells << QString();
        cells[col - kFirstCellCol] = text;
    }
    grid(kind)->setTextMatrix(row, col, text);
}

QRect frm自定义票据格式设置::cellRect(Kind kind, int row, int col) const
{
    Grid* g = grid(kind);
    const QRect cell = g->visualRect(g->model()->index(row, col));
    return QRect(g->viewport()->mapTo(m_frames[k(kind)], cell.topLeft()), cell.size());
}

void frm自定义票据格式设置::选择(Kind kind)
{
    Grid* g = grid(kind);
    QLineEdit* ed = cellEditor(kind);
    QPushButton* dots = dotsButton(kind);
    ed->hide();
    if (dots) dots->hide();
    if (kind == Kind::Field) m_names->hide();
    const int r = g->Row();
    if (r < 1 || r > design::elementCount(m_layout, kind)) return;
    const int c = g->Col();
    if (kind == Kind::Line)
        m_page->showHandles(r - 1);
    else
        m_page->addBorder(kind, r - 1);
    const CellUse use = design::cellUse(kind, c);
    g->scrollTo(g->model()->index(r, c));
    const QRect cell = cellRect(kind, r, c);
    if (use == CellUse::Number || use == CellUse::Text) {
        ed->setGeometry(cell);
        ed->setText(shownCell(kind, r, c));
        ed->show();
        ed->raise();
        ed->setFocus();
    } else if (use == CellUse::Button && dots) {
        dots->setGeometry(cell.right() + 1 - dots->width(), cell.top(), dots->width(), cell.height());
        dots->show();
        dots->raise();
    }
    m_deletes[k(kind)]->setEnabled(true);
}

void frm自定义票据格式设置::commitEditor(Kind kind)
{
    Grid* g = grid(kind);
    QLineEdit* ed = cellEditor(kind);
    const int r = g->Row(), c = g->Col();
    const QString refusal = design::commitCell(m_layout, kind, r - 1, c, ed->text());
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        ed->setText(shownCell(kind, r, c));
        ed->selectAll();
        return;
    }
    setShownCell(kind, r, c, ed->text()); // the cell keeps what was typed
    m_page->update();
    const int next = design::nextColumn(kind, c);
    if (next == c) return;
    g->setCol(next);
    选择(kind);
}

void frm自定义票据格式设置::按钮(Kind kind)
{
    Grid* g = grid(kind);
    const int r = g->Row(), c = g->Col();
    if (r < 1 || r > design::elementCount(m_layout, kind)) return;
    if (kind == Kind::Field && c == 1) {
        m_names->adjustSize();
        const QRect place = design::pickerPlace(cellRect(kind, r, c), m_names->height(), m_frames[k(kind)]->height(), 2);
        m_names->setGeometry(place);
        m_names->setVisible(m_names->isHidden());
        m_names->raise();
        return;
    }
    const bool text = kind == Kind::Text;
    QFont preset(text ? m_layout.texts[r - 1].font : m_layout.fields[r - 1].font);
    preset.setPointSizeF(qMax(1.0, text ? m_layout.texts[r - 1].size : m_layout.fields[r - 1].size));
    preset.setBold(text ? m_layout.texts[r - 1].bold : m_layout.fields[r - 1].bold);
    const std::optional<QFont> chosen = chooseFont(preset);
    if (!chosen) return; // cancelled: name, size and bold stay
    if (text) {
        m_layout.texts[r - 1].font = chosen->family();
        m_layout.texts[r - 1].size = chosen->pointSizeF();
        m_layout.texts[r - 1].bold = chosen->bold();
    } else {
        m_layout.fields[r - 1].font = chosen->family();
        m_layout.fields[r - 1].size = chosen->pointSizeF();
        m_layout.fields[r - 1].bold = chosen->bold();
    }
    writeRow(kind, r - 1);
    m_page->update();
}

void frm自定义票据格式设置::addRow(Kind kind)
{
    Grid* g = grid(kind);
    const int col = g->Col() >= 1 ? g->Col() : 1;
    const int i = design::addElement(m_layout, kind);
    fillGrid(kind);
    g->setRow(i + 1);
    g->setCol(kind == Kind::Field ? 1 : col);
    m_page->update();
    选择(kind);
}

void frm自定义票据格式设置::画线()
{
    addRow(Kind::Line);
}

void frm自定义票据格式设置::添加文字()
{
    addRow(Kind::Text);
}

void frm自定义票据格式设置::添加内容()
{
    addRow(Kind::Field);
}

void frm自定义票据格式设置::删除(Kind kind)
{
    const int r = grid(kind)->Row();
    if (r < 1 || r > design::elementCount(m_layout, kind)) return;
    if (!Messages::askYesNo(design::deleteQuestion(m_layout, kind, r - 1))) return;
    // A stored element is deleted at once, whether the layout is saved or not; when
    // the delete fails it stays on the page and in the grid.
    const qint64 id = kind == Kind::Line ? m_layout.lines[r - 1].id : kind == Kind::Text ? m_layout.texts[r - 1].id : m_layout.fields[r - 1].id;
    if (id != 0) {
        const receipt::ElementTable table = kind == Kind::Line   ? receipt::ElementTable::Line
                                            : kind == Kind::Text ? receipt::ElementTable::Text
                                                                 : receipt::ElementTable::Field;
        if (!runGuarded([&] { receipt::deleteElement(Db::shared(), table, id); }, [&](const DbError& e) { Messages::info(e.text()); }))
            return;
    }
    design::removeElement(m_layout, kind, r - 1);
    fillGrid(kind);
    清除选择();
}

void frm自定义票据格式设置::清除选择()
{
    m_page->clearMarks();
    m_textDots->hide();
    m_fieldDots->hide();
    m_names->hide();
    for (int i = 0; i < 3; ++i) {
        m_editors[i]->hide();
        m_deletes[i]->setEnabled(false);
    }
}

void frm自定义票据格式设置::afterDrag(Kind kind, int i)
{
    writeRow(kind, i);
    // An open cell editor shows the moved value.
    QLineEdit* ed = cellEditor(kind);
    Grid* g = grid(kind);
    if (!ed->isHidden() && g->Row() == i + 1) ed->setText(shownCell(kind, g->Row(), g->Col()));
}
