/*
 * Lets the operator choose a print format and page direction, then prints one report for each pair
 * of head and list conditions. The opener calls setTag() and setConditions() before showing the
 * dialog; the first show loads the department's formats for that tag, choosing one loads its
 * items, and that enables the print button. The direction is read from and written to the
 * program's shared print surface, so a change here is not confined to this dialog.
 */
#include "notices/frm打印控制.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "common/windowhost.h"

namespace {

// The printer behind the program's print surface, when it has one.
QPrinter* printControlPrinter()
{
    return notices::reportprinter::printerOf(PrintSurface::shared());
}

// Without a QPrinter the direction is judged by the page: wider than high is landscape, and a
// square page counts as portrait. The surface is shared, so its scale mode is put back after
// measuring.
bool printControlLandscape()
{
    if (QPrinter* p = printControlPrinter()) return p->pageLayout().orientation() == QPageLayout::Landscape;
    PrintSurface& s = PrintSurface::shared();
    const int unit = s.ScaleMode();
    s.setScaleMode(UnitTwips);
    const bool wide = s.ScaleWidth() > s.ScaleHeight();
    s.setScaleMode(unit);
    return wide;
}

void setPrintControlLandscape(bool landscape)
{
    if (QPrinter* p = printControlPrinter()) {
        p->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        return;
    }
    // A recording surface has no direction of its own, so its A4 size is turned by swapping width
    // and height. On any other surface without a QPrinter the call has no effect.
    if (auto* rec = dynamic_cast<RecordingSurface*>(&PrintSurface::shared())) {
        QSizeF size = RecordingSurface::a4PrintableTwips();
        if (landscape) size.transpose();
        rec->setPageSizeTwips(size);
    }
}

} // namespace

frm打印控制::frm打印控制(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm打印控制"));
    setWindowTitle(S("打印控制"));
    const QStringList captions = {S("打印机"), S("格式"), S("打印方向")};
    for (int i = 0; i < 3; ++i) {
        m_captions[i] = new QLabel(captions.at(i), this);
        m_captions[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    // A label has no click signal, so the mouse release is caught in eventFilter().
    m_captions[2]->installEventFilter(this);
    m_captions[2]->setCursor(Qt::PointingHandCursor);
    m_captions[2]->setToolTip(S("单击显示或隐藏打印条件"));
    printerBox = namedLineEdit(this, QStringLiteral("Text1"));
    printerBox->setReadOnly(true);
    printerButton = new QPushButton(S("打印机"), this);
    printerButton->setObjectName(QStringLiteral("Command1"));
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("Combo1"));
    m_orientation[0] = new QRadioButton(S("纵向"), this);
    m_orientation[0]->setObjectName(QStringLiteral("Option1(0)"));
    m_orientation[1] = new QRadioButton(S("横向"), this);
    m_orientation[1]->setObjectName(QStringLiteral("Option1(1)"));
    m_printAllButton = new QPushButton(S("打印"), this);
    m_printAllButton->setObjectName(QStringLiteral("Command2"));
    // Stays off until formatChosen() has read the items of a format.
    m_printAllButton->setEnabled(false);
    cancelButton = new QPushButton(S("取消"), this);
    cancelButton->setObjectName(QStringLiteral("Command3"));
    m_headConditions = new QListWidget(this);
    m_headConditions->setObjectName(QStringLiteral("List1"));
    m_listConditions = new QListWidget(this);
    m_listConditions->setObjectName(QStringLiteral("List2"));
    conditionText = new QPlainTextEdit(this);
    conditionText->setObjectName(QStringLiteral("Text2"));
    conditionText->setReadOnly(true);

    auto* grid = new QGridLayout;
    grid->addWidget(m_captions[0], 0, 0);
    grid->addWidget(printerBox, 0, 1, 1, 2);
    grid->addWidget(printerButton, 0, 3);
    grid->addWidget(m_captions[1], 1, 0);
    grid->addWidget(m_format, 1, 1, 1, 3);
    grid->addWidget(m_captions[2], 2, 0);
    auto* options = new QHBoxLayout;
    options->addWidget(m_orientation[0]);
    options->addWidget(m_orientation[1]);
    options->addStretch();
    grid->addLayout(options, 2, 1);
    grid->addWidget(m_printAllButton, 2, 2);
    grid->addWidget(cancelButton, 2, 3);
    grid->setColumnStretch(1, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(m_headConditions);
    outer->addWidget(m_listConditions);
    outer->addWidget(conditionText);
    m_headConditions->hide();
    m_listConditions->hide();
    conditionText->hide();
    resize(460, 134); // 6870 × 2010 twips

    if (QPrinter* p = printControlPrinter())
        printerBox->setText(p->printerName().isEmpty() ? S("默认打印机") : p->printerName());
    else
        printerBox->setText(S("默认打印机"));
    showOrientation();

    // The activated signal comes from a user's choice and not from setCurrentIndex(), which is why
    // loadFormats() calls formatChosen() itself.
    connect(m_format, qOverload<int>(&QComboBox::activated), this, [this](int i) { formatChosen(i); });
    connect(printerButton, &QPushButton::clicked, this, [this] { printerSetUp(); });
    // Uses clicked, not toggled, so that showOrientation() can set a button without writing the
    // direction back to the printer.
    for (QRadioButton* o : m_orientation) connect(o, &QRadioButton::clicked, this, [this] { orientationChosen(); });
    connect(m_printAllButton, &QPushButton::clicked, this, [this] { printAll(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_headConditions, &QListWidget::itemClicked, this, [this] { conditionClicked(m_headConditions); });
    connect(m_listConditions, &QListWidget::itemClicked, this, [this] { conditionClicked(m_listConditions); });
}

// Formats depend on the tag, so clearing the flag makes the next show load them again. A dialog
// already on screen keeps its list.
void frm打印控制::setTag(const QString& screenName)
{
    m_tag = screenName;
    m_loaded = false;
}

// Heads and lists belong together by index, and printAll() reads both at the same k. Missing list
// conditions are filled with empty ones: three heads and one list get two empty entries. Surplus
// list conditions are kept but not printed.
void frm打印控制::setConditions(const QList<notices::reportprinter::Condition>& heads, const QList<notices::reportprinter::Condition>& lists)
{
    m_heads = heads;
    m_lists = lists;
    while (m_lists.size() < m_heads.size()) m_lists << notices::reportprinter::Condition{};
    m_headConditions->clear();
    m_listConditions->clear();
    for (const auto& c : m_heads) m_headConditions->addItem(c.describe());
    for (const auto& c : m_lists) m_listConditions->addItem(c.describe());
}

void frm打印控制::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading waits for the first show because the tag is set after construction.
    if (!m_loaded) loadFormats();
}

bool frm打印控制::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_captions[2] && e->type() == QEvent::MouseButtonRelease) orientationLabelClicked();
    return QDialog::eventFilter(watched, e);
}

void frm打印控制::loadFormats()
{
    // Set before the query, so hiding and showing the dialog does not load again, even after a
    // failed read.
    m_loaded = true;
    m_format->clear();
    m_items.clear();
    m_printAllButton->setEnabled(false);
    const Session& s = Session::current();
    runGuarded([&] {
        m_formats = notices::printformats::departmentFormats(Db::shared(), notices::printformats::departmentText(s.CurrentDeptNo, s.CurrentDeptName), m_tag);
    });
    for (const auto& f : m_formats) m_format->addItem(f.name);
    // A single format is chosen for the operator. With several or none, the box is left without a
    // choice, and nothing can be printed until one is picked.
    if (m_formats.size() == 1) {
        m_format->setCurrentIndex(0);
        formatChosen(0);
    } else {
        m_format->setCurrentIndex(-1);
    }
}

void frm打印控制::formatChosen(int index)
{
    // Items and button are reset before the read, so a failure cannot leave one format's items
    // under another format's name.
    m_items.clear();
    m_printAllButton->setEnabled(false);
    if (index < 0 || index >= m_formats.size()) return;
    const bool ok =
        runGuarded([&] { m_items = notices::printformats::formatItems(Db::shared(), notices::printformats::formatNumber(m_formats.at(index).id)); });
    m_printAllButton->setEnabled(ok);
}

void frm打印控制::printerSetUp()
{
    QPrinter* p = printControlPrinter();
    if (!p) return;
    QPageSetupDialog dlg(p, this);
    if (dlg.exec() != QDialog::Accepted) return;
    // The page setup may have turned the page, so the buttons are set from the printer again.
    showOrientation();
}

void frm打印控制::orientationChosen()
{
    setPrintControlLandscape(m_orientation[1]->isChecked());
}

void frm打印控制::showOrientation()
{
    const bool landscape = printControlLandscape();
    m_orientation[landscape ? 1 : 0]->setChecked(true);
}

// The dialog's own height serves as the state; no flag is kept. A window the user has resized by
// hand therefore goes to the short height first, and the next click makes it tall.
void frm打印控制::orientationLabelClicked()
{
    // The outer height switches between 2295 twips and the screen's height less 2000
    // twips; a window of any other height (as it opens) takes 2295 first. The condition
    // lists show only in the tall window.
    constexpr int kShortOuter = 2295 / 15;
    // Whole-number division gives 133 pixels here and 153 for the short height. On a screen 1080
    // pixels high the tall window is 1080 - 133 = 947 outside.
    constexpr int kScreenMargin = 2000 / 15;
    // The title bar and borders. Heights are compared from the outside, but resize() takes the
    // inside, so this is subtracted at the end: with a frame of 30, 947 becomes 917.
    const int frame = frameGeometry().height() - height();
    const int outer = frameGeometry().height();
    int target = kShortOuter;
    if (outer == kShortOuter) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        // On a very low screen the target stays at the short height, and the lists then stay
        // hidden.
        target = qMax(kShortOuter, (screen ? screen->geometry().height() : 768) - kScreenMargin);
    }
    const bool tall = target > kShortOuter;
    m_headConditions->setVisible(tall);
    m_listConditions->setVisible(tall);
    conditionText->setVisible(tall);
    // The layout must take in the shown or hidden lists before the resize; otherwise the old
    // minimum height could keep the window from shrinking.
    if (layout()) layout()->activate();
    resize(width(), target - frame);
    CenterChildForm(this);
}

void frm打印控制::conditionClicked(QListWidget* list)
{
    // Both lists share the one text box, so the last click in either decides what it shows.
    if (QListWidgetItem* it = list->currentItem()) conditionText->setPlainText(it->text());
}

// Prints all pairs as one document and closes the dialog with accept(). Returns false when no
// format is chosen or printing fails, and the dialog then stays open for another try.
bool frm打印控制::printAll()
{
    const int index = m_format->currentIndex();
    if (index < 0 || index >= m_formats.size()) return false;
    const notices::printformats::PrintFormat format = m_formats.at(index);
    PrintSurface& surface = PrintSurface::shared();
    const notices::reportprinter::Options options = notices::reportprinter::Options::printControl();
    if (!runGuardedPrint(surface, [&] {
            for (int k = 0; k < m_heads.size(); ++k) {
                // The page break goes between reports, not before the first, so the document does
                // not begin with an empty page.
                if (k > 0) surface.NewPage();
                notices::reportprinter::printReport(Db::shared(), surface, format, m_items, m_heads.at(k), m_lists.at(k), options);
            }
            // Ends the document once, after the last report, so all contracts share one print job.
            surface.EndDoc();
        }))
        return false;
    accept();
    return true;
}
