#include "fitout/frm装修违章处理.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/attachmenttile.h"
#include "common/blob.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/overlaypanel.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "fitout/frm装修违章处理_columns.h"

namespace fitoutview {

constexpr int kPx = 15; // twips to a pixel

// The printed sheet on a page-sized white surface, as recorded.
class SheetView : public QWidget {
public:
    explicit SheetView(QWidget* parent) : QWidget(parent)
    {
        m_page.setPageSizeTwips(QSizeF(fitout::kSheetWidthTwips, fitout::kSheetHeightTwips));
        setFixedSize(fitout::kSheetWidthTwips / kPx, fitout::kSheetHeightTwips / kPx);
    }
    void showSheet(const fitout::ViolationSheet& s)
    {
        m_page.clear();
        fitout::drawViolationSheet(m_page, s);
        m_page.EndDoc();
        update();
    }
    const RecordingSurface& page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (m_page.pageCount() > 0) m_page.renderPage(p, 1, 1440.0 / kPx);
    }

private:
    RecordingSurface m_page;
};

QPlainTextEdit* textArea(QWidget* parent, const char* name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(S(name));
    t->setTabChangesFocus(true);
    return t;
}

QComboBox* editableChoice(QWidget* parent, const char* name)
{
    QComboBox* c = namedComboBox(parent, S(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A refusal is the user's to mend and shows as a notice; any other failure as the system's error.
void reportViolationFailure(const DbError& e)
{
    if (e.isRefusal())
        Messages::info(e.text());
    else
        Messages::error(e.text());
}

// A column caption over its box.
QVBoxLayout* captioned(QWidget* parent, const char* caption, QWidget* box)
{
    auto* l = new QVBoxLayout;
    l->setSpacing(2);
    l->addWidget(new QLabel(S(caption), parent));
    l->addWidget(box, 1);
    return l;
}

} // namespace fitoutview

using namespace fitoutview;

std::function<QString(QWidget*, const QString&, const QString&)>& frm装修违章处理::chooseFile()
{
    static std::function<QString(QWidget*, const QString&, const QString&)> f = [](QWidget* parent, const QString& caption,
                                                                                   const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    };
    return f;
}

frm装修违章处理::frm装修违章处理(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm装修违章处理"));
    setWindowTitle(S("装修违章处理"));
    setModal(true);
    resize(980, 680);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    left->addWidget(new QLabel(S("违章记录"), this));
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    MSFlexGrid1->setCols(kListCols);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setTabKeyNavigation(false);
    // Widths in half-width characters of the grid's font (a Chinese character is two).
    const char* heads[] = {"序", "日期", "违章性质", "违章情况", "现场处理", "处理状态", ""};
    // The description and on-site columns a little narrower than designed, so that the
    // state column is in view without scrolling in the window's width.
    const int widths[] = {2, 12, 14, 34, 20, 12, 0};
    const int half = MSFlexGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < kListCols; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, S(heads[c]));
        MSFlexGrid1->setColWidth(c, c == kVId ? 0 : std::max(30, widths[c] * half + 8) * kPx);
        MSFlexGrid1->setColAlignment(c, 1);
    }
    MSFlexGrid1->setMinimumHeight(120);
    left->addWidget(MSFlexGrid1, 2);
    buildFields(left);

    auto* buttons = new QVBoxLayout;
    Command4 = namedButton(this, S("新违章记录"), S("Command4"));
    Command5 = namedButton(this, S("保存"), S("Command5"));
    printButton = namedButton(this, S("打印违章处理单"), S("Command14"));
    Command7 = namedButton(this, S("违章处理结束"), S("Command7"));
    Command8 = namedButton(this, S("关闭"), S("Command8"));
    for (QPushButton* b : {Command4, Command5, printButton, Command7, Command8}) {
        b->setMinimumWidth(112);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);

    buildNaturePanel();
    buildPreview();

    // Opening: the staff of the operator's department, the natures, both dates today.
    runGuarded(
        [&] {
            const QStringList staff = collection::collectors(Db::shared(), Session::current().CurrentDeptNo);
            Combo1->addItems(staff);
            Combo3->addItems(staff);
        },
        reportViolationFailure);
    Combo1->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
    显示装修违章性质();
    foundDate->setDate(QDate::currentDate());
    closedDate->setDate(QDate::currentDate());
    // "保存" waits for a violation picked or new-record mode: an unpicked one is never overwritten.
    Command5->setEnabled(false);
    Command7->setEnabled(false);
    setAttachmentButtons(false);

    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { reject(); });
    connect(editNaturesButton, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(printButton, &QPushButton::clicked, this, [this] { Command14_Click(); });
}

frm装修违章处理::~frm装修违章处理() = default;

void frm装修违章处理::buildFields(QVBoxLayout* column)
{
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(S("日期"), this));
    foundDate = new DateBox(this, S("DTPicker1"));
    foundDate->setAlwaysDated(true);
    line->addWidget(foundDate);
    line->addWidget(new QLabel(S("现场处置人"), this));
    Combo1 = editableChoice(this, "Combo1");
    line->addWidget(Combo1, 1);
    line->addWidget(new QLabel(S("违章性质"), this));
    Combo2 = editableChoice(this, "Combo2");
    line->addWidget(Combo2, 2);
    editNaturesButton = namedButton(this, S("编辑常用违章性质"), S("Command9"));
    line->addWidget(editNaturesButton);
    column->addLayout(line);

    Text1 = textArea(this, "Text1");
    lawText = textArea(this, "Text4");
    auto* described = new QHBoxLayout;
    described->addLayout(captioned(this, "违章情况", Text1), 1);
    described->addLayout(captioned(this, "对应法律法规及有关规定依据", lawText), 1);
    column->addLayout(described, 2);

    buildStrip(column);

    Text2 = textArea(this, "Text2");
    Text3 = textArea(this, "Text3");
    auto* handled = new QHBoxLayout;
    handled->addLayout(captioned(this, "现场处置", Text2), 1);
    handled->addLayout(captioned(this, "处理意见及处理结果", Text3), 1);
    column->addLayout(handled, 2);

    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(S("处理结束日期"), this));
    closedDate = new DateBox(this, S("DTPicker2"));
    closedDate->setAlwaysDated(true);
    last->addWidget(closedDate);
    last->addWidget(new QLabel(S("处理人"), this));
    Combo3 = editableChoice(this, "Combo3");
    Combo3->setMinimumWidth(120);
    last->addWidget(Combo3);
    Label3 = new QLabel(S("注："), this);
    Label3->setObjectName(S("Label3"));
    last->addWidget(Label3, 1);
    column->addLayout(last);
}

void frm装修违章处理::buildStrip(QVBoxLayout* column)
{
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(S("违章图片资料或处理文档资料"), this));
    head->addStretch(1);
    Command1 = namedButton(this, S("添加图片资料"), S("Command1"));
    addTextButton = namedButton(this, S("添加文字资料"), S("Command2"));
    Command3 = namedButton(this, S("删除资料"), S("Command3"));
    for (QPushButton* b : {Command1, addTextButton, Command3}) head->addWidget(b);
    column->addLayout(head);
    Picture2 = new QFrame(this);
    Picture2->setObjectName(S("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    // One row of tiles in view; the canvas holds them all and scrolls row by row.
    Picture2->setFixedHeight(705 / kPx + 4);
    Picture2->setMinimumWidth(11985 / kPx);
    Picture1 = new QWidget(Picture2);
    Picture1->setObjectName(S("Picture1"));
    stripScroll = new QScrollBar(Qt::Vertical, Picture2);
    stripScroll->setObjectName(S("VScroll1"));
    stripScroll->setEnabled(false);
    Picture2->installEventFilter(this);
    column->addWidget(Picture2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(addTextButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(stripScroll, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    sizeCanvas();
}

void frm装修违章处理::buildNaturePanel()
{
    Picture3 = new OverlayPanel(this, S("Picture3"), S("常用违章性质"));
    QWidget* b = Picture3->body();
    auto* l = Picture3->bodyLayout();
    MSFlexGrid2 = new Grid(b);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    MSFlexGrid2->setCols(1);
    MSFlexGrid2->setRows(0);
    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFixedSize(300, 200);
    MSFlexGrid2->setColWidth(0, 300 * kPx - 240); // the list's width less 240 twips
    MSFlexGrid2->setMouseTracking(true);
    MSFlexGrid2->viewport()->setMouseTracking(true);
    MSFlexGrid2->viewport()->installEventFilter(this);
    l->addWidget(MSFlexGrid2);
    Picture8 = new QFrame(b);
    Picture8->setObjectName(S("Picture8"));
    Picture8->setAutoFillBackground(true);
    QPalette blue = Picture8->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    blue.setColor(QPalette::WindowText, Qt::white);
    Picture8->setPalette(blue);
    highlightText = new QLabel(Picture8);
    highlightText->setObjectName(S("Label6"));
    highlightText->setPalette(blue);
    Picture8->installEventFilter(this);
    highlightText->installEventFilter(this);
    Picture8->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(S("违章性质"), b));
    Text5 = namedLineEdit(b, S("Text5"));
    row->addWidget(Text5, 1);
    l->addLayout(row);
    auto* buttons = new QHBoxLayout;
    Command10 = namedButton(b, S("取消"), S("Command10"));
    saveNatureButton = namedButton(b, S("保存"), S("Command11"));
    Command12 = namedButton(b, S("删除"), S("Command12"));
    closeNaturesButton = namedButton(b, S("关闭"), S("Command13"));
    for (QPushButton* x : {Command10, saveNatureButton, Command12, closeNaturesButton}) buttons->addWidget(x);
    l->addLayout(buttons);
    Command12->setEnabled(false);
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(saveNatureButton, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(closeNaturesButton, &QPushButton::clicked, this, [this] { Picture3->close(); });
    connect(MSFlexGrid2->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Picture8->hide(); });
}

void frm装修违章处理::buildPreview()
{
    Picture4 = new QFrame(this);
    Picture4->setObjectName(S("Picture4"));
    Picture4->setFrameShape(QFrame::StyledPanel);
    Picture4->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(Picture4);
    l->setContentsMargins(0, 0, 0, 0);
    previewToolbar = new QToolBar(Picture4);
    previewToolbar->setObjectName(S("Toolbar1"));
    // Two icon buttons, captioned by their keys.
    previewToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char* key : {"打印", "退出"}) {
        const bool print = qstrcmp(key, "打印") == 0;
        QAction* a = previewToolbar->addAction(
            print ? QIcon::fromTheme(S("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView))
                  : style()->standardIcon(QStyle::SP_DialogCloseButton),
            S(key));
        a->setObjectName(S(key));
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(S(key)); });
    }
    l->addWidget(previewToolbar);
    previewArea = new QScrollArea(Picture4);
    previewArea->setObjectName(S("previewArea"));
    previewArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    previewArea->setBackgroundRole(QPalette::Dark);
    previewArea->verticalScrollBar()->setObjectName(S("VScroll2"));
    Picture5 = new SheetView(previewArea);
    Picture5->setObjectName(S("Picture5"));
    previewArea->setWidget(Picture5);
    l->addWidget(previewArea, 1);
    Picture4->hide();
}

void frm装修违章处理::setAdding(bool on)
{
    m_adding = on;
    Command4->setText(on ? S("取消新增违章记录") : S("新违章记录"));
}

void frm装修违章处理::showEvent(QShowEvent* e)
{
    // In the middle of the main window, whatever opened it.
    if (!m_loaded) CenterChildForm(this);
    QDialog::showEvent(e);
    Form_Activate();
}

void frm装修违章处理::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (Picture4->isVisible()) Picture4->setGeometry(rect());
}

bool frm装修违章处理::eventFilter(QObject* watched, QEvent* e)
{
    // Events come while the window is still being built: each part only once it exists.
    if (watched == Picture2 && e->type() == QEvent::Resize) {
        sizeCanvas();
    } else if (MSFlexGrid2 && watched == MSFlexGrid2->viewport() && e->type() == QEvent::MouseMove) {
        natureRowUnderPointer(static_cast<QMouseEvent*>(e)->position().y() * kPx);
    } else if ((watched == Picture8 || watched == highlightText) && e->type() == QEvent::MouseButtonPress) {
        Picture8_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// --- the list --------------------------------------------------------------------------

void frm装修违章处理::Form_Activate()
{
    if (m_loaded) return;
    m_loaded = true;
    Picture4->hide();
    QList<fitout::Violation> list;
    if (!runGuarded([&] { list = fitout::violations(Db::shared(), registrationId()); }, reportViolationFailure)) return;
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(1);
    for (const fitout::Violation& v : list) {
        MSFlexGrid1->setRows(MSFlexGrid1->Rows() + 1);
        fillListRow(MSFlexGrid1->Rows() - 1, v);
    }
    MSFlexGrid1->setRedraw(true);
    if (list.isEmpty()) {
        setAdding(true);
        Command5->setEnabled(true);
    }
    清空附件();
}

void frm装修违章处理::fillListRow(int row, const fitout::Violation& v)
{
    MSFlexGrid1->setTextMatrix(row, kVNo, QString::number(row));
    MSFlexGrid1->setTextMatrix(row, kVFound, userDateText(v.found));
    MSFlexGrid1->setTextMatrix(row, kVNature, v.nature);
    MSFlexGrid1->setTextMatrix(row, kVSituation, v.situation);
    MSFlexGrid1->setTextMatrix(row, kVOnSite, v.onSite);
    MSFlexGrid1->setTextMatrix(row, kVHandling, v.handling);
    MSFlexGrid1->setTextMatrix(row, kVId, QString::number(v.id));
    MSFlexGrid1->setRowData(row, v.id);
}

qint64 frm装修违章处理::currentViolation() const
{
    const int r = MSFlexGrid1->Row();
    if (r < 1 || r >= MSFlexGrid1->Rows()) return 0;
    return MSFlexGrid1->RowData(r).toLongLong();
}

void frm装修违章处理::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->Rows() <= 1) return;
    std::optional<fitout::Violation> v;
    if (!runGuarded([&] { v = fitout::violation(Db::shared(), currentViolation()); }, reportViolationFailure) || !v) return;
    showViolation(*v);
    附件列表(v->id);
    setAdding(false);
    MSFlexGrid1->setColSel(kListCols - 1);
    m_picked = true;
}

void frm装修违章处理::showViolation(const fitout::Violation& v)
{
    foundDate->setDate(v.found);
    Combo1->setEditText(v.reporter);
    Combo2->setEditText(v.nature);
    Text1->setPlainText(v.situation);
    lawText->setPlainText(v.law);
    Text2->setPlainText(v.onSite);
    Text3->setPlainText(v.opinion);
    Combo3->setEditText(v.handler);
    const fitout::ViolationState state = fitout::violationState(v.found, v.reported, v.ended, QDate::currentDate());
    Label3->setText(state.text);
    QPalette p = Label3->palette();
    p.setColor(QPalette::WindowText, state.colour);
    Label3->setPalette(p);
    const bool open = !v.isEnded();
    closedDate->setDate(open ? QDate::currentDate() : v.ended);
    closedDate->setEnabled(open);
    Command5->setEnabled(open);
    Command7->setEnabled(open);
    setAttachmentButtons(open);
}

void frm装修违章处理::Command4_Click()
{
    if (!addingNew()) {
        setAdding(true);
        for (QPlainTextEdit* t : {Text1, Text2, Text3, lawText}) t->clear();
        foundDate->setDate(QDate::currentDate());
        closedDate->setDate(QDate::currentDate());
        closedDate->setEnabled(false);
        Command5->setEnabled(true);
        Command7->setEnabled(false);
        setAttachmentButtons(false);
        清空附件();
        Label3->setText(S("注："));
        Combo2->setFocus();
        return;
    }
    if (MSFlexGrid1->Rows() <= 1) return;
    MSFlexGrid1_Click();
}

fitout::Violation frm装修违章处理::typedViolation() const
{
    fitout::Violation v;
    v.found = foundDate->date();
    v.reporter = Combo1->currentText();
    v.nature = Combo2->currentText();
    v.situation = Text1->toPlainText();
    v.law = lawText->toPlainText();
    v.onSite = Text2->toPlainText();
    v.opinion = Text3->toPlainText();
    v.handler = Combo3->currentText();
    return v;
}

void frm装修违章处理::Command5_Click()
{
    fitout::Violation v = typedViolation();
    const bool adding = addingNew();
    if (!adding && (!m_picked || currentViolation() == 0)) return;
    if (!runGuarded(
            [&] {
                if (adding) {
                    v.id = fitout::addViolation(Db::shared(), registrationId(), v);
                } else {
                    v.id = currentViolation();
                    fitout::updateViolation(Db::shared(), v);
                }
                v = fitout::violation(Db::shared(), v.id).value_or(v);
            },
            reportViolationFailure))
        return;
    if (adding) {
        MSFlexGrid1->setRows(MSFlexGrid1->Rows() + 1);
        MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
        MSFlexGrid1->setCol(0);
        m_picked = true;
    }
    fillListRow(MSFlexGrid1->Row(), v);
    MSFlexGrid1->setColSel(kListCols - 1);
    setAdding(false);
    setAttachmentButtons(true);
}

void frm装修违章处理::Command7_Click()
{
    const qint64 id = currentViolation();
    if (id == 0 || addingNew()) return;
    const QString opinion = Text3->toPlainText(), handler = Combo3->currentText();
    if (!runGuarded([&] { fitout::closeViolation(Db::shared(), id, closedDate->date(), opinion, handler); }, reportViolationFailure))
        return;
    MSFlexGrid1->setTextMatrix(MSFlexGrid1->Row(), kVHandling, S("处理结束"));
    Command5->setEnabled(false);
    Command7->setEnabled(false);
    setAttachmentButtons(false);
}

// --- natures --------------------------------------------------------------------------

void frm装修违章处理::显示装修违章性质()
{
    QList<fitout::Nature> list;
    if (!runGuarded([&] { list = fitout::natures(Db::shared()); }, reportViolationFailure)) return;
    m_natures = list;
    MSFlexGrid2->setRows(int(m_natures.size()));
    for (int i = 0; i < m_natures.size(); ++i) {
        MSFlexGrid2->setTextMatrix(i, kNatureText, m_natures[i].text);
        MSFlexGrid2->setRowHeight(i, 300);
    }
    refillNatureChoice();
}

void frm装修违章处理::refillNatureChoice()
{
    Combo2->clear();
    for (const fitout::Nature& n : m_natures) Combo2->addItem(n.text);
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}

void frm装修违章处理::Command9_Click()
{
    if (Picture3->isVisible()) {
        Picture3->close();
    } else {
        const QPoint at = lawText->mapTo(this, QPoint(0, 0));
        Picture3->openAt(at);
    }
    Picture8->hide();
    Text5->clear();
    Command12->setEnabled(false);
    setAddingNature(true);
}

void frm装修违章处理::showHighlight(int row)
{
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(0);
    const QRect cell = MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(row, 0));
    const QPoint at = MSFlexGrid2->viewport()->mapTo(Picture3->body(), cell.topLeft());
    Picture8->setGeometry(MSFlexGrid2->x() + 1, at.y(), MSFlexGrid2->width() - 2, cell.height());
    highlightText->setText(m_natures[row].text);
    highlightText->adjustSize();
    highlightText->move(4, (Picture8->height() - highlightText->height()) / 2);
    Picture8->show();
    Picture8->raise();
    setAddingNature(false);
    Command12->setEnabled(false);
    Text5->setText(m_natures[row].text);
}

void frm装修违章处理::natureRowUnderPointer(double yTwips)
{
    const int row = fitout::natureRowAt(yTwips, MSFlexGrid2->TopRow(), MSFlexGrid2->Rows());
    if (row < 0 || row >= m_natures.size()) return;
    showHighlight(row);
}

void frm装修违章处理::Picture8_Click()
{
    Text5->setText(highlightText->text());
    setAddingNature(false);
    Command12->setEnabled(true);
}

void frm装修违章处理::setAddingNature(bool on)
{
    m_addingNature = on;
    Command10->setText(on ? S("取消") : S("新增"));
}

void frm装修违章处理::Command10_Click()
{
    if (!m_addingNature) {
        setAddingNature(true);
        Picture8->hide();
        Text5->clear();
        Command12->setEnabled(false);
        Text5->setFocus();
        return;
    }
    const int row = MSFlexGrid2->Row();
    if (m_natures.isEmpty()) return;
    showHighlight(row >= 0 && row < m_natures.size() ? row : 0);
}

void frm装修违章处理::Command11_Click()
{
    const QString text = Text5->text();
    if (text.trimmed().isEmpty()) {
        Messages::info(S("请输入违章性质"));
        Text5->setFocus();
        return;
    }
    const bool adding = m_addingNature;
    const int row = MSFlexGrid2->Row();
    if (!adding && (row < 0 || row >= m_natures.size())) return;
    qint64 id = 0;
    if (!runGuarded(
            [&] {
                if (adding)
                    id = fitout::addNature(Db::shared(), text);
                else
                    fitout::renameNature(Db::shared(), m_natures[row].id, text);
            },
            reportViolationFailure))
        return;
    if (adding) {
        m_natures << fitout::Nature{id, text};
        MSFlexGrid2->setRows(int(m_natures.size()));
        MSFlexGrid2->setTextMatrix(int(m_natures.size()) - 1, kNatureText, text);
        MSFlexGrid2->setRowHeight(int(m_natures.size()) - 1, 300);
        showHighlight(int(m_natures.size()) - 1);
    } else {
        m_natures[row].text = text;
        MSFlexGrid2->setTextMatrix(row, kNatureText, text);
        highlightText->setText(text);
        highlightText->adjustSize();
    }
    refillNatureChoice();
}

void frm装修违章处理::Command12_Click()
{
    const int row = MSFlexGrid2->Row();
    if (row < 0 || row >= m_natures.size()) return;
    if (!Messages::askYesNo(S("确认要删除违章性质“") + m_natures[row].text + S("”？"))) return;
    if (!runGuarded([&] { fitout::deleteNature(Db::shared(), m_natures[row].id); }, reportViolationFailure)) return;
    Picture8->hide();
    Text5->clear();
    Command12->setEnabled(false);
    setAddingNature(true);
    显示装修违章性质();
}

// --- the sheet -----------------------------------------------------------------------------

void frm装修违章处理::Command14_Click()
{
    m_sheet.company = AppSettings::companyName();
    m_sheet.found = foundDate->date();
    m_sheet.ended = closedDate->date();
    m_sheet.reporter = Combo1->currentText();
    m_sheet.handler = Combo3->currentText();
    m_sheet.nature = Combo2->currentText();
    m_sheet.situation = Text1->toPlainText();
    m_sheet.law = lawText->toPlainText();
    m_sheet.onSite = Text2->toPlainText();
    m_sheet.opinion = Text3->toPlainText();
    Picture5->showSheet(m_sheet);
    Picture4->setGeometry(rect());
    Picture4->show();
    Picture4->raise();
    previewArea->verticalScrollBar()->setValue(0);
}

void frm装修违章处理::Toolbar1_ButtonClick(const QString& key)
{
    if (key == S("退出")) {
        Picture4->hide();
        return;
    }
    if (key != S("打印")) return;
    PrintSurface& out = PrintSurface::shared();
    if (auto* preview = dynamic_cast<PreviewSurface*>(&out)) {
        preview->setDialogParent(this);
        QPageSetupDialog setup(preview->printer(), this);
        if (setup.exec() != QDialog::Accepted) return;
    }
    // A printer that fails prints nothing more, silently.
    runGuardedPrint(
        out,
        [&] {
            fitout::drawViolationSheet(out, m_sheet);
            out.EndDoc();
        },
        {}, [](const PrintError&) {});
}

// --- the attachment strip -----------------------------------------------------------------

void frm装修违章处理::setAttachmentButtons(bool on)
{
    for (QPushButton* b : {Command1, addTextButton, Command3}) b->setEnabled(on);
}

void frm装修违章处理::清空附件()
{
    qDeleteAll(m_pictureTiles);
    qDeleteAll(m_documentTiles);
    m_pictureTiles.clear();
    m_documentTiles.clear();
    m_pictureFiles.clear();
    m_documentFiles.clear();
    m_picturePaths.clear();
    m_documentPaths.clear();
    m_flow = fitout::TileFlow();
    m_selectedKind.clear();
    m_selectedId = 0;
    m_selectedIndex = -1;
    sizeCanvas();
}

AttachmentTile* frm装修违章处理::makeTile(bool picture, int index)
{
    auto* tile = new AttachmentTile(
        Picture1, [this, picture, index] { picture ? Image1_Click(index) : Label2_Click(index); },
        [this, picture, index] { tileDoubleClicked(picture, index); });
    tile->setObjectName((picture ? S("Image1_") : S("Label2_")) + QString::number(index));
    if (picture) tile->setFrameShape(QFrame::NoFrame); // a frame marks the selected picture
    tile->setBackgroundRole(QPalette::Base);
    return tile;
}

void frm装修违章处理::附件列表(qint64 violationId)
{
    清空附件();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<fitout::StoredFile> files;
    QStringList failures;
    runGuarded(
        [&] {
            files = fitout::violationFiles(Db::shared(), violationId);
            for (const fitout::StoredFile& f : files) {
                QString path;
                if (!runGuarded([&] { path = fitout::violationFileCopy(Db::shared(), f); },
                                [&](const DbError& e) { failures << e.text(); }))
                    path = fitout::violationCopyPath(f);
                const bool picture = f.isPicture();
                AttachmentTile* tile = makeTile(picture, int(picture ? m_pictureTiles.size() : m_documentTiles.size()));
                tile->setToolTip(f.name);
                QPixmap pic;
                if (picture && pic.load(path))
                    tile->showPicture(pic);
                else
                    tile->showName(f.name);
                (picture ? m_pictureTiles : m_documentTiles) << tile;
                (picture ? m_pictureFiles : m_documentFiles) << f;
                (picture ? m_picturePaths : m_documentPaths) << path;
            }
        },
        reportViolationFailure);
    layTiles();
    QApplication::restoreOverrideCursor();
    // Each copy that could not be written is told by its own box.
    for (const QString& why : failures) Messages::show(why, S("下载文件出错!"), MsgIcon::Critical, MsgButtons::Ok);
}

void frm装修违章处理::placeTile(AttachmentTile* tile)
{
    const QPoint at = m_flow.place();
    tile->move(at.x() / kPx, at.y() / kPx);
    tile->show();
    tile->raise();
}

void frm装修违章处理::layTiles()
{
    m_flow = fitout::TileFlow();
    for (AttachmentTile* t : m_pictureTiles) placeTile(t);
    for (AttachmentTile* t : m_documentTiles) placeTile(t);
    sizeCanvas();
}

void frm装修违章处理::sizeCanvas()
{
    const int bar = stripScroll->sizeHint().width();
    const QRect inside = Picture2->contentsRect();
    stripScroll->setGeometry(inside.right() - bar + 1, inside.top(), bar, inside.height());
    Picture1->setGeometry(inside.left(), inside.top() + fitout::canvasTop(0) / kPx, std::max(60, inside.width() - bar),
                          m_flow.canvasHeight() / kPx);
    stripScroll->blockSignals(true);
    stripScroll->setRange(0, m_flow.scrollMaximum());
    stripScroll->setValue(0);
    stripScroll->blockSignals(false);
    stripScroll->setEnabled(m_flow.scrollMaximum() > 0);
}

void frm装修违章处理::VScroll1_Change()
{
    Picture1->move(Picture1->x(), Picture2->contentsRect().top() + fitout::canvasTop(stripScroll->value()) / kPx);
}

void frm装修违章处理::unmarkTiles()
{
    for (AttachmentTile* t : m_pictureTiles) t->setFrameShape(QFrame::NoFrame);
    for (AttachmentTile* t : m_documentTiles) {
        t->setBackgroundRole(QPalette::Base);
        t->setForegroundRole(QPalette::WindowText);
    }
}

void frm装修违章处理::Image1_Click(int index)
{
    if (index < 0 || index >= m_pictureTiles.size()) return;
    for (AttachmentTile* t : m_pictureTiles) t->setFrameShape(QFrame::NoFrame);
    m_selectedKind = S("图片");
    m_selectedId = m_pictureFiles[index].id;
    m_selectedIndex = index;
    m_pictureTiles[index]->setFrameShape(QFrame::Box);
}

void frm装修违章处理::Label2_Click(int index)
{
    if (index < 0 || index >= m_documentTiles.size()) return;
    for (AttachmentTile* t : m_documentTiles) {
        t->setBackgroundRole(QPalette::Base);
        t->setForegroundRole(QPalette::WindowText);
    }
    m_selectedKind = S("文件");
    m_selectedId = m_documentFiles[index].id;
    m_selectedIndex = index;
    m_documentTiles[index]->setBackgroundRole(QPalette::Highlight);
    m_documentTiles[index]->setForegroundRole(QPalette::Base);
}

void frm装修违章处理::tileDoubleClicked(bool picture, int index)
{
    const QList<fitout::StoredFile>& files = picture ? m_pictureFiles : m_documentFiles;
    if (index < 0 || index >= files.size()) return;
    const fitout::StoredFile f = files[index];
    // Only a document or a picture is handed to the desktop, judged by the copy it opens.
    if (!isOpenableAttachment(fitout::violationCopyPath(f))) {
        Messages::info(S("该资料不是文档或图片文件，为安全起见不能直接打开！"));
        return;
    }
    // The copy is written again from the stored file: a tile opens its own file only.
    QString path;
    if (!runGuarded([&] { path = fitout::violationFileCopy(Db::shared(), f); }, reportViolationFailure)) return;
    attachmentOpener()(path);
}

void frm装修违章处理::addFile(bool picture)
{
    const qint64 violationId = currentViolation();
    if (violationId == 0 || addingNew()) return;
    const QString path = picture ? chooseFile()(this, S("添加图片资料"), S("所有图片 (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)"))
                                 : chooseFile()(this, S("添加文字资料"), S("文件 (*.doc *.docx *.xls *.xlsx *.pdf *.DOC *.XLS *.PDF)"));
    if (path.isEmpty()) return;
    std::optional<fitout::StoredFile> stored;
    QString copy;
    BoxPrompter boxes;
    if (!runGuarded(
            [&] {
                stored = fitout::addViolationFile(Db::shared(), violationId, path, picture, boxes);
                if (stored && !picture) copy = fitout::violationFileCopy(Db::shared(), *stored);
            },
            reportViolationFailure) ||
        !stored)
        return;
    AttachmentTile* tile = makeTile(picture, int(picture ? m_pictureTiles.size() : m_documentTiles.size()));
    tile->setToolTip(stored->name);
    QPixmap pic;
    if (picture && pic.load(path))
        tile->showPicture(pic);
    else
        tile->showName(stored->name);
    (picture ? m_pictureTiles : m_documentTiles) << tile;
    (picture ? m_pictureFiles : m_documentFiles) << *stored;
    (picture ? m_picturePaths : m_documentPaths) << (picture ? path : copy);
    // The new tile goes to the end of the flow, and the canvas grows to show it.
    placeTile(tile);
    sizeCanvas();
}

void frm装修违章处理::Command1_Click()
{
    addFile(true);
}

void frm装修违章处理::Command2_Click()
{
    addFile(false);
}

void frm装修违章处理::Command3_Click()
{
    if (m_selectedKind.isEmpty() || m_selectedIndex < 0) return;
    const bool picture = m_selectedKind == S("图片");
    QList<AttachmentTile*>& tiles = picture ? m_pictureTiles : m_documentTiles;
    QList<fitout::StoredFile>& files = picture ? m_pictureFiles : m_documentFiles;
    QStringList& paths = picture ? m_picturePaths : m_documentPaths;
    const int index = m_selectedIndex;
    if (index >= tiles.size()) return;
    if (!Messages::askYesNo(S("确认要删除") + paths[index] + (picture ? S("图片？") : S("文件？")))) return;
    if (!runGuarded([&] { fitout::deleteViolationFile(Db::shared(), currentViolation(), m_selectedId); }, reportViolationFailure)) return;
    // The tiles after it move down one place; the last one goes.
    for (int i = index; i + 1 < tiles.size(); ++i) {
        const bool shownAsPicture = picture && !tiles[i + 1]->pixmap().isNull();
        if (shownAsPicture)
            tiles[i]->setPixmap(tiles[i + 1]->pixmap());
        else
            tiles[i]->setText(tiles[i + 1]->text());
        tiles[i]->setToolTip(tiles[i + 1]->toolTip());
    }
    delete tiles.takeLast();
    files.removeAt(index);
    paths.removeAt(index);
    unmarkTiles();
    m_selectedKind.clear();
    m_selectedId = 0;
    m_selectedIndex = -1;
    layTiles();
}
