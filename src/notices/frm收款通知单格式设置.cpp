/*
 * Builds the layout designer and passes events between its panels, which work on one shared layout
 * model and one canvas. Choosing a type empties the model and fills it again from the type's paper
 * and element files; toolbar buttons and palettes then add elements, and each new element is
 * centred, focused and redrawn. Saving checks the name, the paper and the elements first, then
 * registers the type in the database and writes the two files last. The canvas has to be made
 * before the editor and the palettes, which receive it in their constructors, and the palettes
 * before the loop that connects them.
 */
#include "notices/frm收款通知单格式设置.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/layoutfile.h"
#include "notices/noticepage.h"
#include "notices/noticetypes.h"

namespace {

// Gives the text of a newly placed print date and the date handed over when a stored layout is
// loaded, so both have the same form.
QString designerToday()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

frm收款通知单格式设置::frm收款通知单格式设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收款通知单格式设置"));
    setWindowTitle(QStringLiteral("收款通知单格式设置"));
    maximiseOnActivation(this);

    // The command bar, with the type's name and the type list's button on a row of
    // their own above its buttons.
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // Each caption under its icon: the buttons are as wide as their captions and fit a window 1024 pixels wide.
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    typeChoice = new LayoutTypeChoice(this);
    addToolbarButtons();

    // The canvas comes first because the editor takes it on the next line and the palettes take it
    // in buildPalettes.
    canvas = new LayoutCanvas(this, &m_model);
    editor = new ElementEditor(this, &m_model, canvas);
    typeChoice->addTypeList();

    statusLine = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(statusLine, {QString(), QString(), QString(), QString()}, 0);
    runStatusClock(panels.at(2), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(3), QStringLiteral("HH:mm:ss"), 1000);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(typeChoice);
    layout->addWidget(toolbar);
    // The stretch of 1 gives the canvas the spare height; the bars above and below keep their own.
    layout->addWidget(canvas, 1);
    layout->addWidget(statusLine);

    buildPalettes();

    // The panels wired to each other through the screen.
    typeChoice->chosen = [this](const QString& name, bool byDisplayName) { openType(name, byDisplayName); };
    // These callbacks read the panel pointers when they run, not now, so a panel may be made later
    // in the constructor than the one that calls it.
    canvas->menuAsked = [this](NoticeKind kind, bool alignOnly) { editor->openMenu(kind, alignOnly); };
    canvas->lineClicked = [this](int line) { lines->choose(line); };
    canvas->emptyPageClicked = [this] { editor->hideTextBox(); };
    editor->typeAsked = [this] { formats->openOnElementsCode(); };
    editor->linkAsked = [this] { itemLinks->openOnElementsLink(); };
    // These four pointers are followed right here, unlike those inside the callbacks, so
    // buildPalettes must have run by now.
    for (FieldPalette* p : {headerFields, officeFields, feeItemFields, detailFields})
        p->chosen = [this](NoticeKind kind, const QString& field) { placeField(kind, field); };
    // Saving the layout text opens its type anew, so the canvas shows what the file now says.
    // Changes made on the canvas and not yet saved are dropped with the old model.
    layoutText->saved = [this](const QString& name) { openType(name, typeChoice->listedByDisplayName(name)); };

    // The lists filled at loading, and the notice types.
    officeFields->setFields(noticeOfficeFields());
    headerFields->setFields(noticeHeaderFields());
    typeChoice->listTypes();
    whenActivated(this, [this] { canvas->refresh(); });
    resize(1000, 700);
}

// The key of a row becomes the action's object name and the value toolbarClicked compares, so a
// key changed here must be changed there as well. A row with a null key makes a separator.
void frm收款通知单格式设置::addToolbarButtons()
{
    const struct {
        const char* key;
        const char* caption;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {"ZhiZhang", "打印纸张设置", QStyle::SP_FileDialogDetailedView},
        {"Caption", "文字输入", QStyle::SP_FileDialogContentsView},
        {"Line", "划线", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"Fields", "单据字段", QStyle::SP_FileDialogListView},
        {"Item", "收费项目", QStyle::SP_FileDialogInfoView},
        {"Inf", "管理处信息", QStyle::SP_ComputerIcon},
        {"HJ", "合计字段", QStyle::SP_DialogApplyButton},
        {"DX", "大写字段", QStyle::SP_DialogYesButton},
        {"DYRQ", "打印日期字段", QStyle::SP_FileIcon},
        {"Bar", "条码", QStyle::SP_DriveCDIcon},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"SAVE", "保存", QStyle::SP_DialogSaveButton},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Change", "编辑配置文件", QStyle::SP_FileDialogNewFolder},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Exit", "退出设置", QStyle::SP_DialogCloseButton},
        {"mxQD", "明细清单", QStyle::SP_FileDialogDetailedView},
    };
    for (const auto& b : buttons) {
        if (!b.key) {
            toolbar->addSeparator();
            continue;
        }
        QAction* a = toolbar->addAction(style()->standardIcon(b.icon), S(b.caption));
        const QString key = QString::fromLatin1(b.key);
        a->setObjectName(key);
        // The key is captured by value because the action can fire long after this loop has ended.
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }
}

// The kind given to a field palette decides what placeField does with a pick from it: Office
// fields get the tag T, and Header fields lead on to the format list.
void frm收款通知单格式设置::buildPalettes()
{
    headerFields = new FieldPalette(canvas, QStringLiteral("PicDanju"), QStringLiteral("单据字段"), QStringLiteral("List1"), QStringLiteral("Command2"),
                                    NoticeKind::Header);
    officeFields = new FieldPalette(canvas, QStringLiteral("PicGLC"), QStringLiteral("商场信息"), QStringLiteral("List2"), QStringLiteral("Command3"),
                                    NoticeKind::Office);
    feeItemFields = new FieldPalette(canvas, QStringLiteral("PicXM"), QStringLiteral("收费项目"), QStringLiteral("List3"), QStringLiteral("Command4"),
                                     NoticeKind::FeeItem);
    // The detail-line palette and the layout text editor stay where they open.
    detailFields = new FieldPalette(canvas, QStringLiteral("picmxQD"), QStringLiteral("明细项目"), QStringLiteral("List9"), QStringLiteral("Command10"),
                                    NoticeKind::Detail, true);
    formats = new FormatPalette(canvas, &m_model);
    itemLinks = new ItemLinkPalette(canvas, &m_model);
    paper = new PaperPalette(canvas);
    lines = new LinePalette(canvas, &m_model);
    layoutText = new LayoutTextPalette(canvas);
}

void frm收款通知单格式设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The pointer is null until the constructor has made the canvas, so a resize before that has
    // no page to fit.
    if (canvas) canvas->fitPage();
}

// ---- opening a type ----

void frm收款通知单格式设置::openType(const QString& name, bool byDisplayName)
{
    const QString folder = AppSettings::dataFolder();
    typeChoice->setName(name);
    // The previous type's layout goes before the new name is checked. A refused name therefore
    // leaves an empty page, not the old elements under a new name.
    m_model.clear();
    editor->hideTextBox();
    // A drag under way belongs to an element the emptied model no longer holds.
    canvas->stopDrag();
    feeItemFields->setFields(noticeFeeItemFields(byDisplayName));
    itemLinks->listItems(byDisplayName);
    detailFields->setFields(noticeDetailFields());
    typeChoice->hideList();
    // An empty text means the name is accepted. Otherwise it is the reason to show, and no file is
    // read or written for that name.
    const QString why = notices::noticefile::typeNameRefusal(name);
    if (!why.isEmpty()) {
        notices::layoutdesign::say(why);
        lines->listLines();
        canvas->refresh();
        return;
    }
    std::optional<notices::noticefile::Paper> stored = notices::noticefile::readPaper(folder, name);
    // A type without a paper file gets 100 by 100, written at once so that the next opening finds
    // it. If the write fails, the error is shown and the opening goes on with the size in memory.
    if (!stored) {
        stored = notices::noticefile::Paper{QStringLiteral("100"), QStringLiteral("100")};
        QString error;
        if (!notices::noticefile::writePaper(folder, name, *stored, &error)) Messages::error(error);
    }
    paper->showPaper(*stored);
    const double w = stored->width.toDouble(), h = stored->height.toDouble();
    canvas->setPaper(w > 0 ? w : 100, h > 0 ? h : 100);
    m_model.load(notices::noticefile::readElements(folder, name), designerToday());
    // The line list is built from the model, so it has to follow the load.
    lines->listLines();
    canvas->fitPage();
    canvas->refresh();
}

// ---- saving ----

bool frm收款通知单格式设置::saveLayout()
{
    // The checks run in the order name, paper, elements, and the first reason found skips the
    // rest. Nothing is stored until all three have passed.
    const QString name = typeChoice->name();
    QString why = notices::noticefile::typeNameRefusal(name);
    if (why.isEmpty()) why = paper->refusal();
    NoticeElementRef where;
    if (why.isEmpty()) {
        why = m_model.writeRefusal(&where);
        if (!why.isEmpty()) {
            // The refused element becomes the current one with its focus shown, so the user sees
            // which element the message is about.
            m_model.setCurrent(where);
            m_model.setFocusShown(true);
            canvas->refresh();
        }
    }
    if (!why.isEmpty()) {
        notices::layoutdesign::say(why);
        return false;
    }
    std::optional<notices::noticetypes::Type> type;
    // The database comes before the files: if registering fails, both layout files stay as they
    // were.
    if (!runGuarded([&] {
            notices::noticetypes::registerByDesigner(Db::shared(), name);
            type = notices::noticetypes::byName(Db::shared(), name);
        }))
        return false;
    typeChoice->addListed(name, type && type->byDisplayName);
    const QString folder = AppSettings::dataFolder();
    QString error;
    // The || stops at the first failure, so a failed paper write leaves the element file untouched
    // and `error` belongs to the write that failed.
    if (!notices::noticefile::writePaper(folder, name, paper->paper(), &error) || !notices::noticefile::writeElements(folder, name, m_model.records(), &error)) {
        Messages::error(error);
        return false;
    }
    return true;
}

// ---- the command bar ----

void frm收款通知单格式设置::toolbarClicked(const QString& key)
{
    if (key == QLatin1String("ZhiZhang"))
        paper->openFromToolbar();
    else if (key == QLatin1String("Caption"))
        placeFromToolbar(NoticeKind::FreeText, QStringLiteral("请输入文字"), QString());
    else if (key == QLatin1String("Line"))
        lines->openFromToolbar();
    else if (key == QLatin1String("Fields"))
        headerFields->openFromToolbar();
    else if (key == QLatin1String("Item"))
        feeItemFields->openFromToolbar();
    else if (key == QLatin1String("Inf"))
        officeFields->openFromToolbar();
    else if (key == QLatin1String("HJ"))
        placeFromToolbar(NoticeKind::Total, QStringLiteral("合计金额"), QStringLiteral("C"));
    else if (key == QLatin1String("DX"))
        placeFromToolbar(NoticeKind::TotalInCapitals, QStringLiteral("合计金额(大写)"), QStringLiteral("C"));
    else if (key == QLatin1String("DYRQ"))
        placeFromToolbar(NoticeKind::PrintDate, designerToday(), QStringLiteral("T"));
    else if (key == QLatin1String("Bar"))
        placeFromToolbar(NoticeKind::BarCode, QString(), QStringLiteral("T"));
    else if (key == QLatin1String("SAVE"))
        saveLayout();
    else if (key == QLatin1String("mxQD"))
        detailFields->openFromToolbar();
    else if (key == QLatin1String("Exit"))
        closeScreen(this);
    else if (key == QLatin1String("Change")) {
        layoutText->openFromToolbar();
        layoutText->load(typeChoice->name());
    }
}

// ---- placing elements ----

void frm收款通知单格式设置::centreCurrent()
{
    // Works on the model's current element, so both callers place the new element just before and
    // rely on it being current.
    m_model.centre(m_model.current(), canvas->paperWidth(), canvas->paperHeight());
    m_model.setFocusShown(true);
    canvas->refresh();
}

void frm收款通知单格式设置::placeFromToolbar(NoticeKind kind, const QString& text, const QString& tag)
{
    const int n = m_model.place(kind, text, tag);
    // A free text is tagged with its own number, so the third one gets 文字3. The element was placed
    // a line earlier, so find is expected to return it.
    if (kind == NoticeKind::FreeText) m_model.find(kind, n)->tag = QStringLiteral("文字") + QString::number(n);
    centreCurrent();
    // Opened after centring, so that the box appears where the element ends up.
    if (kind == NoticeKind::FreeText) editor->openTextBox();
}

void frm收款通知单格式设置::placeField(NoticeKind kind, const QString& field)
{
    m_model.place(kind, field, kind == NoticeKind::Office ? QStringLiteral("T") : QString());
    centreCurrent();
    if (kind == NoticeKind::Header) {
        // The format list keeps the entry chosen last.
        Messages::show(QStringLiteral("请设置对应打印格式"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        formats->openBesideCurrent(m_model);
    }
}
