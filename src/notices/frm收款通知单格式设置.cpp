#include "notices/frm收款通知单格式设置.h"

#include <QApplication>
#include <QDate>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "notices/layoutfile.h"
#include "notices/noticepage.h"
#include "notices/noticetypes.h"
#include "common/text.h"

namespace {

// Where the toolbar opens its panels in the work area, in millimetres.
const QPointF kStandardPlace(82.55, 0.529);

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

frm收款通知单格式设置::frm收款通知单格式设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收款通知单格式设置"));
    setWindowTitle(QStringLiteral("收款通知单格式设置"));
    maximiseOnActivation(this);
    chooseFont = [this](const QFont& preset) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, preset, this, QString(), QFontDialog::ScalableFonts);
        if (!ok) return std::nullopt;
        return f;
    };

    // The command bar.
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // Each caption under its icon: the buttons are as wide as their captions and fit a window 1024 pixels wide.
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The type name and the type list's button on a row of their own above the buttons.
    auto* typeRow = new QWidget(this);
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(6, 4, 6, 0);
    typeLayout->addWidget(new QLabel(QStringLiteral("通知单格式"), typeRow));
    m_typeName = namedLineEdit(typeRow, QStringLiteral("Text1"));
    m_typeName->setFixedWidth(220);
    typeListButton = namedButton(typeRow, QStringLiteral("通知书"), QStringLiteral("Command9"));
    typeLayout->addWidget(m_typeName);
    typeLayout->addWidget(typeListButton);
    typeLayout->addStretch();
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
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }

    // The work area with the page and its scroll bars.
    pageBox = new QWidget(this);
    pageBox->setObjectName(QStringLiteral("PicBOX"));
    pageBox->setAutoFillBackground(true);
    QPalette pal = pageBox->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    pageBox->setPalette(pal);
    pageBox->installEventFilter(this);
    pageBox->setMinimumSize(200, 150);
    pageView = new NoticePage(&m_model, pageBox);
    pageView->pressed = [this](QPointF p, Qt::MouseButton b, Qt::KeyboardModifiers m) { pagePress(p, b, m); };
    pageView->moved = [this](QPointF p) { pageMove(p); };
    pageView->released = [this](QPointF p, Qt::MouseButton b) { pageRelease(p, b); };
    pageHBar = new QScrollBar(Qt::Horizontal, pageBox);
    pageHBar->setObjectName(QStringLiteral("HScroll1"));
    m_pageVBar = new QScrollBar(Qt::Vertical, pageBox);
    m_pageVBar->setObjectName(QStringLiteral("VScroll1"));
    pageHBar->hide();
    m_pageVBar->hide();
    connect(pageHBar, &QScrollBar::valueChanged, this, [this](int v) { pageView->move(qRound(-v * pxPerMm()), pageView->y()); });
    connect(m_pageVBar, &QScrollBar::valueChanged, this, [this](int v) { pageView->move(pageView->x(), qRound(-v * pxPerMm())); });

    // The in-place text editor; a double quote cannot be typed into an element's text.
    m_textEditor = namedLineEdit(pageView, QStringLiteral("Text2"));
    m_textEditor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), m_textEditor));
    m_textEditor->hide();
    m_textEditor->installEventFilter(this);
    connect(m_textEditor, &QLineEdit::textChanged, this, [this](const QString& t) { editorChanged(t); });
    connect(m_textEditor, &QLineEdit::returnPressed, this, [this] { m_textEditor->hide(); });

    m_typeList = new QListWidget(this);
    m_typeList->setObjectName(QStringLiteral("List8"));
    m_typeList->hide();
    connect(m_typeList, &QListWidget::itemClicked, this, [this] { typeChosen(); });
    connect(typeListButton, &QPushButton::clicked, this, [this] { typeListClicked(); });

    statusLine = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(statusLine, {QString(), QString(), QString(), QString()}, 0);
    runStatusClock(panels.at(2), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(3), QStringLiteral("HH:mm:ss"), 1000);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(typeRow);
    layout->addWidget(toolbar);
    layout->addWidget(pageBox, 1);
    layout->addWidget(statusLine);

    buildPalettes();
    buildMenus();

    // The lists filled at loading, and the notice types.
    m_officeFields->addItems(noticeOfficeFields());
    m_noticeFields->addItems(noticeHeaderFields());
    for (const QString& entry : noticeFormatEntries()) {
        auto* item = new QListWidgetItem(entry, m_fieldTypes);
        item->setData(Qt::UserRole, noticeFormatCode(entry));
    }
    runGuarded([this] {
        for (const noticetypes::Type& t : noticetypes::all(Db::shared())) {
            auto* it = new QListWidgetItem(t.name, m_typeList);
            it->setData(Qt::UserRole, t.byDisplayName ? 1 : 0);
        }
    });
    whenActivated(this, [this] { pageView->update(); });
    resize(1000, 700);
}

double frm收款通知单格式设置::pxPerMm() const
{
    return pageView->pixelsPerMm();
}

QPointF frm收款通知单格式设置::toWorkArea(QPointF pageMm) const
{
    return QPointF(pageView->x(), pageView->y()) + pageMm * pxPerMm();
}

void frm收款通知单格式设置::say(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

OverlayPanel* frm收款通知单格式设置::makePalette(const QString& name, const QString& title)
{
    auto* p = new OverlayPanel(pageBox, name, title, name + QStringLiteral("_close"));
    p->setDragLimited(false);
    p->hide();
    return p;
}

QListWidget* frm收款通知单格式设置::makeList(OverlayPanel* palette, const QString& name)
{
    auto* l = new QListWidget(palette->body());
    l->setObjectName(name);
    l->setMinimumSize(150, 180);
    palette->bodyLayout()->addWidget(l, 1);
    return l;
}

QPushButton* frm收款通知单格式设置::makeButton(OverlayPanel* palette, const QString& caption, const QString& name)
{
    QHBoxLayout* row = palette->body()->findChild<QHBoxLayout*>(QStringLiteral("buttons"));
    if (!row) {
        row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("buttons"));
        palette->bodyLayout()->addLayout(row);
    }
    QPushButton* b = namedButton(palette->body(), caption, name);
    row->addWidget(b);
    return b;
}

void frm收款通知单格式设置::buildPalettes()
{
    auto fieldPalette = [&](OverlayPanel*& p, const char* name, const char* title, QListWidget*& list, const char* listName,
                            const char* buttons, NoticeKind kind) {
        p = makePalette(S(name), S(title));
        list = makeList(p, S(listName));
        QPushButton* choose = makeButton(p, QStringLiteral("选择"), S(buttons) + QStringLiteral("_0"));
        QPushButton* cancel = makeButton(p, QStringLiteral("取消"), S(buttons) + QStringLiteral("_1"));
        connect(choose, &QPushButton::clicked, this, [this, kind] { placeField(kind); });
        connect(cancel, &QPushButton::clicked, p, &OverlayPanel::close);
    };
    fieldPalette(m_noticeFieldPalette, "PicDanju", "单据字段", m_noticeFields, "List1", "Command2", NoticeKind::Header);
    fieldPalette(officePalette, "PicGLC", "商场信息", m_officeFields, "List2", "Command3", NoticeKind::Office);
    fieldPalette(feeItemPalette, "PicXM", "收费项目", m_feeItems, "List3", "Command4", NoticeKind::FeeItem);
    fieldPalette(detailPalette, "picmxQD", "明细项目", m_detailItems, "List9", "Command10", NoticeKind::Detail);

    m_typePalette = makePalette(QStringLiteral("PicType"), QStringLiteral("字段类型"));
    m_fieldTypes = makeList(m_typePalette, QStringLiteral("List5"));
    connect(makeButton(m_typePalette, QStringLiteral("确定"), QStringLiteral("Command6")), &QPushButton::clicked, this,
            [this] { formatChosen(); });
    connect(makeButton(m_typePalette, QStringLiteral("取消"), QStringLiteral("Command13")), &QPushButton::clicked, m_typePalette, &OverlayPanel::close);

    itemLinkPalette = makePalette(QStringLiteral("PicDyXm"), QStringLiteral("对应收费项目"));
    m_linkItems = makeList(itemLinkPalette, QStringLiteral("List7"));
    connect(makeButton(itemLinkPalette, QStringLiteral("确定"), QStringLiteral("Command7")), &QPushButton::clicked, this,
            [this] { itemLinkChosen(); });
    connect(makeButton(itemLinkPalette, QStringLiteral("取消"), QStringLiteral("Command11")), &QPushButton::clicked, itemLinkPalette, &OverlayPanel::close);

    m_paperPalette = makePalette(QStringLiteral("PicZhiZhang"), QStringLiteral("纸张尺寸设置"));
    m_paperWidth = namedLineEdit(m_paperPalette->body(), QStringLiteral("Text3_0"));
    m_paperHeight = namedLineEdit(m_paperPalette->body(), QStringLiteral("Text3_1"));
    m_paperWidth->setText(QStringLiteral("0"));
    m_paperHeight->setText(QStringLiteral("0"));
    for (auto [label, box] : {std::pair{QStringLiteral("宽"), m_paperWidth}, std::pair{QStringLiteral("长"), m_paperHeight}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, m_paperPalette->body()));
        row->addWidget(box);
        row->addWidget(new QLabel(QStringLiteral("mm"), m_paperPalette->body()));
        m_paperPalette->bodyLayout()->addLayout(row);
    }
    connect(makeButton(m_paperPalette, QStringLiteral("确定"), QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { paperSizeChosen(); });
    connect(makeButton(m_paperPalette, QStringLiteral("取消"), QStringLiteral("Command12")), &QPushButton::clicked, m_paperPalette,
            &OverlayPanel::close);

    linePalette = makePalette(QStringLiteral("PicLine"), QStringLiteral("划线列表"));
    m_lines = makeList(linePalette, QStringLiteral("List4"));
    connect(m_lines, &QListWidget::itemClicked, this, [this] { lineChosen(); });
    const char* lineButtons[] = {"划线", "删除线", "取消"};
    for (int i = 0; i < 3; ++i)
        connect(makeButton(linePalette, S(lineButtons[i]), QStringLiteral("Command5_%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { lineButtonClicked(i); });

    fileTextPalette = makePalette(QStringLiteral("PicTxt"), QStringLiteral("编辑配置文件"));
    m_fileText = new QPlainTextEdit(fileTextPalette->body());
    m_fileText->setObjectName(QStringLiteral("Text4"));
    m_fileText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_fileText->setMinimumSize(520, 300);
    fileTextPalette->bodyLayout()->addWidget(m_fileText, 1);
    // The detail-line palette and the layout text editor stay where they open.
    detailPalette->installEventFilter(this);
    fileTextPalette->installEventFilter(this);
    connect(makeButton(fileTextPalette, QStringLiteral("保存"), QStringLiteral("Command8_0")), &QPushButton::clicked, this,
            [this] { fileTextButtonClicked(0); });
    connect(makeButton(fileTextPalette, QStringLiteral("关闭"), QStringLiteral("Command8_1")), &QPushButton::clicked, this,
            [this] { fileTextButtonClicked(1); });
}

void frm收款通知单格式设置::buildMenus()
{
    右键 = new QMenu(this);
    右键->setObjectName(QStringLiteral("右键"));
    auto add = [this](QMenu* m, const char* name, std::function<void()> fn) {
        QAction* a = m->addAction(S(name));
        a->setObjectName(S(name));
        connect(a, &QAction::triggered, this, std::move(fn));
        return a;
    };
    编辑文字 = add(右键, "编辑文字", [this] { 编辑文字_Click(); });
    右键->addSeparator();
    设置字体 = add(右键, "设置字体", [this] { 设置字体_Click(); });
    设置类型 = add(右键, "设置类型", [this] { 设置类型_Click(); });
    设置对应项目 = add(右键, "设置对应项目", [this] { 设置对应项目_Click(); });
    右键->addSeparator();
    删除 = add(右键, "删除", [this] { 删除_Click(); });
    右键->addSeparator();
    m_gridAction = add(右键, "网格", [this] { Grid_Click(); });
    m_gridAction->setObjectName(QStringLiteral("Grid"));
    m_gridAction->setCheckable(true);
    m_gridAction->setChecked(true);
    右键->addSeparator();
    add(右键, "取消", [this] { m_dragging = false; });

    格式 = new QMenu(this);
    格式->setObjectName(QStringLiteral("格式"));
    QMenu* align = 格式->addMenu(QStringLiteral("对齐"));
    align->setObjectName(QStringLiteral("对齐"));
    add(align, "左对齐", [this] { this->align(NoticeLayoutModel::Align::Left); });
    add(align, "右对齐", [this] { this->align(NoticeLayoutModel::Align::Right); });
    add(align, "上对齐", [this] { this->align(NoticeLayoutModel::Align::Top); });
    add(align, "下对齐", [this] { this->align(NoticeLayoutModel::Align::Bottom); });
}

void frm收款通知单格式设置::refresh()
{
    pageView->update();
}

// ---- window, work area, page fit ----

void frm收款通知单格式设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitPage();
}

bool frm收款通知单格式设置::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == pageBox && e->type() == QEvent::Resize) fitPage();
    if (watched == m_textEditor && e->type() == QEvent::FocusIn) QMetaObject::invokeMethod(m_textEditor, &QLineEdit::selectAll, Qt::QueuedConnection);
    if ((watched == detailPalette || watched == fileTextPalette) && e->type() == QEvent::MouseButtonPress) return true;
    return QWidget::eventFilter(watched, e);
}

void frm收款通知单格式设置::fitPage()
{
    if (!pageBox || !pageView) return;
    const double k = pxPerMm();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int corner = qRound(5 * k); // each bar stops 5 mm short of the far corner
    m_pageVBar->setGeometry(pageBox->width() - bar, 0, bar, qMax(0, pageBox->height() - corner));
    pageHBar->setGeometry(0, pageBox->height() - bar, qMax(0, pageBox->width() - corner), bar);
    const NoticePageFit h = fitNoticePage(pageBox->width() / k, pageView->paperWidth());
    const NoticePageFit v = fitNoticePage(pageBox->height() / k, pageView->paperHeight());
    const QSignalBlocker bh(pageHBar), bv(m_pageVBar);
    pageHBar->setRange(0, h.maximum);
    pageHBar->setValue(0);
    pageHBar->setPageStep(qMax(1, int(pageBox->width() / k)));
    pageHBar->setVisible(h.scroll);
    m_pageVBar->setRange(0, v.maximum);
    m_pageVBar->setValue(0);
    m_pageVBar->setPageStep(qMax(1, int(pageBox->height() / k)));
    m_pageVBar->setVisible(v.scroll);
    pageView->move(qRound(h.offset * k), qRound(v.offset * k));
    pageHBar->raise();
    m_pageVBar->raise();
}

void frm收款通知单格式设置::typeListClicked()
{
    const QPoint under = m_typeName->mapTo(this, QPoint(0, m_typeName->height() + 6));
    m_typeList->setGeometry(under.x(), under.y(), qMax(m_typeName->width(), 220), 240);
    m_typeList->setVisible(!m_typeList->isVisible());
    m_typeList->raise();
}

void frm收款通知单格式设置::Grid_Click()
{
    m_dragging = false;
    pageView->setGridShown(m_gridAction->isChecked());
}

// ---- opening a type ----

void frm收款通知单格式设置::typeChosen()
{
    QListWidgetItem* it = m_typeList->currentItem();
    if (!it) return;
    openType(it->text(), it->data(Qt::UserRole).toInt() != 0);
}

void frm收款通知单格式设置::openType(const QString& name, bool byDisplayName)
{
    const QString folder = AppSettings::dataFolder();
    m_typeName->setText(name);
    m_model.clear();
    m_textEditor->hide();
    m_dragging = false;
    m_byDisplayName = byDisplayName;
    m_feeItems->clear();
    m_feeItems->addItems(noticeFeeItemFields(byDisplayName));
    m_linkItems->clear();
    runGuarded([&] {
        // Links go by what the type's fee items are named by: the display name, or code and name.
        if (!byDisplayName) m_linkItems->addItem(QStringLiteral("00 无"));
        for (const noticetypes::Choice& c : noticetypes::feeItemChoices(Db::shared(), byDisplayName)) m_linkItems->addItem(c.text);
    });
    m_detailItems->clear();
    m_detailItems->addItems(noticeDetailFields());
    m_typeList->hide();
    const QString why = noticefile::typeNameRefusal(name);
    if (!why.isEmpty()) {
        say(why);
        fillLineList();
        refresh();
        return;
    }
    std::optional<noticefile::Paper> paper = noticefile::readPaper(folder, name);
    if (!paper) {
        paper = noticefile::Paper{QStringLiteral("100"), QStringLiteral("100")};
        QString error;
        if (!noticefile::writePaper(folder, name, *paper, &error)) Messages::error(error);
    }
    m_paperWidth->setText(paper->width);
    m_paperHeight->setText(paper->height);
    const double w = paper->width.toDouble(), h = paper->height.toDouble();
    pageView->setPaper(w > 0 ? w : 100, h > 0 ? h : 100);
    m_model.load(noticefile::readElements(folder, name), today());
    fillLineList();
    fitPage();
    refresh();
}

void frm收款通知单格式设置::fillLineList()
{
    m_lines->clear();
    for (const NoticeLine& l : m_model.lines()) {
        auto* it = new QListWidgetItem(QStringLiteral("线") + QString::number(l.number), m_lines);
        it->setData(Qt::UserRole, l.number);
    }
}

// ---- saving ----

bool frm收款通知单格式设置::SaveLayout()
{
    const QString name = m_typeName->text();
    QString why = noticefile::typeNameRefusal(name);
    if (why.isEmpty()) why = noticefile::paperSizeRefusal(m_paperWidth->text(), m_paperHeight->text());
    NoticeElementRef where;
    if (why.isEmpty()) {
        why = m_model.writeRefusal(&where);
        if (!why.isEmpty()) {
            m_model.setCurrent(where);
            m_model.setFocusShown(true);
            refresh();
        }
    }
    if (!why.isEmpty()) {
        say(why);
        return false;
    }
    std::optional<noticetypes::Type> type;
    if (!runGuarded([&] {
            noticetypes::registerByDesigner(Db::shared(), name);
            type = noticetypes::byName(Db::shared(), name);
        }))
        return false;
    if (m_typeList->findItems(name, Qt::MatchExactly).isEmpty()) {
        auto* it = new QListWidgetItem(name, m_typeList);
        it->setData(Qt::UserRole, type && type->byDisplayName ? 1 : 0);
    }
    const QString folder = AppSettings::dataFolder();
    QString error;
    if (!noticefile::writePaper(folder, name, {m_paperWidth->text().trimmed(), m_paperHeight->text().trimmed()}, &error) ||
        !noticefile::writeElements(folder, name, m_model.records(), &error)) {
        Messages::error(error);
        return false;
    }
    return true;
}

// ---- the toolbar ----

void frm收款通知单格式设置::openPalette(OverlayPanel* p)
{
    p->openAt((kStandardPlace * pxPerMm()).toPoint());
    p->raise();
}

void frm收款通知单格式设置::openPaletteAt(OverlayPanel* p, QPointF pageMm)
{
    p->openAt(toWorkArea(pageMm).toPoint());
    p->raise();
}

void frm收款通知单格式设置::toolbarClicked(const QString& key)
{
    if (key == QLatin1String("ZhiZhang"))
        openPalette(m_paperPalette);
    else if (key == QLatin1String("Caption"))
        placeFromToolbar(NoticeKind::FreeText, QStringLiteral("请输入文字"), QString());
    else if (key == QLatin1String("Line"))
        openPalette(linePalette);
    else if (key == QLatin1String("Fields"))
        openPalette(m_noticeFieldPalette);
    else if (key == QLatin1String("Item"))
        openPalette(feeItemPalette);
    else if (key == QLatin1String("Inf"))
        openPalette(officePalette);
    else if (key == QLatin1String("HJ"))
        placeFromToolbar(NoticeKind::Total, QStringLiteral("合计金额"), QStringLiteral("C"));
    else if (key == QLatin1String("DX"))
        placeFromToolbar(NoticeKind::TotalInCapitals, QStringLiteral("合计金额(大写)"), QStringLiteral("C"));
    else if (key == QLatin1String("DYRQ"))
        placeFromToolbar(NoticeKind::PrintDate, today(), QStringLiteral("T"));
    else if (key == QLatin1String("Bar"))
        placeFromToolbar(NoticeKind::BarCode, QString(), QStringLiteral("T"));
    else if (key == QLatin1String("SAVE"))
        SaveLayout();
    else if (key == QLatin1String("mxQD"))
        openPalette(detailPalette);
    else if (key == QLatin1String("Exit"))
        closeScreen(this);
    else if (key == QLatin1String("Change")) {
        openPalette(fileTextPalette);
        m_fileText->clear();
        m_editorType = m_typeName->text();
        if (!noticefile::typeNameRefusal(m_editorType).isEmpty()) return;
        const std::optional<QString> text = noticefile::readElementText(AppSettings::dataFolder(), m_editorType);
        if (!text) return;
        QStringList lines = text->split(QStringLiteral("\n"));
        if (lines.last().isEmpty()) lines.removeLast();
        QString shown;
        for (QString l : lines) {
            if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
            shown += l + QLatin1Char('\n');
        }
        m_fileText->setPlainText(shown);
    }
}

void frm收款通知单格式设置::placed(NoticeKind kind)
{
    Q_UNUSED(kind);
    m_model.centre(m_model.current(), pageView->paperWidth(), pageView->paperHeight());
    m_model.setFocusShown(true);
    refresh();
}

void frm收款通知单格式设置::placeFromToolbar(NoticeKind kind, const QString& text, const QString& tag)
{
    const int n = m_model.place(kind, text, tag);
    if (kind == NoticeKind::FreeText) m_model.find(kind, n)->tag = QStringLiteral("文字") + QString::number(n);
    placed(kind);
    if (kind == NoticeKind::FreeText) openEditor();
}

void frm收款通知单格式设置::openEditor()
{
    m_dragging = false;
    const NoticeElement* e = m_model.find(m_model.current());
    if (!e) return;
    const QRectF b = m_model.box(m_model.current());
    const double k = pxPerMm();
    QFont f(e->fontName);
    f.setPointSizeF(e->fontSize > 0 ? e->fontSize : 9);
    m_textEditor->setFont(f);
    m_textEditor->setText(e->text);
    m_textEditor->setGeometry(QRectF(b.topLeft() * k, QSizeF(qMax(b.width() * k, 40.0), qMax(b.height() * k + 6, 20.0))).toRect());
    m_textEditor->show();
    m_textEditor->raise();
    m_textEditor->setFocus();
    m_textEditor->selectAll();
}

void frm收款通知单格式设置::editorChanged(const QString& text)
{
    NoticeElement* e = m_model.find(m_model.current());
    if (!e) return;
    e->text = text;
    const QRectF b = m_model.box(m_model.current());
    m_textEditor->resize(qMax(qRound(b.width() * pxPerMm()), 40), m_textEditor->height());
    refresh();
}

// ---- palettes ----

void frm收款通知单格式设置::placeField(NoticeKind kind)
{
    QListWidget* source = kind == NoticeKind::Header    ? m_noticeFields
                          : kind == NoticeKind::Office  ? m_officeFields
                          : kind == NoticeKind::FeeItem ? m_feeItems
                                                        : m_detailItems;
    const QString text = source->currentItem() ? source->currentItem()->text() : QString();
    m_model.place(kind, text, kind == NoticeKind::Office ? QStringLiteral("T") : QString());
    placed(kind);
    if (kind == NoticeKind::Header) {
        // The format list keeps the entry chosen last.
        Messages::show(QStringLiteral("请设置对应打印格式"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        const QRectF b = m_model.box(m_model.current());
        openPaletteAt(m_typePalette, QPointF(b.right(), b.top()));
    }
}

void frm收款通知单格式设置::formatChosen()
{
    if (NoticeElement* e = m_model.find(m_model.current()); e && m_fieldTypes->currentItem())
        e->tag = m_fieldTypes->currentItem()->data(Qt::UserRole).toString();
    m_typePalette->close();
}

void frm收款通知单格式设置::itemLinkChosen()
{
    NoticeElement* e = m_model.find(m_model.current());
    QListWidgetItem* chosen = m_linkItems->currentItem() && m_linkItems->currentItem()->isSelected() ? m_linkItems->currentItem() : nullptr;
    if (e && (chosen || m_byDisplayName)) {
        const bool none = m_byDisplayName ? !chosen : m_linkItems->row(chosen) == 0;
        const QString entry = none ? QString() : chosen->text();
        const QString why = noticefile::valueRefusal(entry);
        if (!why.isEmpty()) {
            say(why);
            return;
        }
        const NoticeLink l = linkNoticeFeeItem(e->text, entry);
        e->text = l.text;
        e->tag = l.tag;
    }
    itemLinkPalette->close();
    refresh();
}

void frm收款通知单格式设置::paperSizeChosen()
{
    const QString why = noticefile::paperSizeRefusal(m_paperWidth->text(), m_paperHeight->text());
    if (!why.isEmpty()) {
        say(why);
        return;
    }
    pageView->setPaper(m_paperWidth->text().trimmed().toDouble(), m_paperHeight->text().trimmed().toDouble());
    fitPage();
    m_paperPalette->close();
    QString error;
    if (!noticefile::writePaper(AppSettings::dataFile(QStringLiteral("ZhiZhang.INI")), m_paperWidth->text().trimmed(), m_paperHeight->text().trimmed(),
                                &error))
        Messages::error(error);
}

void frm收款通知单格式设置::lineButtonClicked(int index)
{
    if (index == 0) {
        const int n = m_model.drawLine();
        fillLineList();
        for (int i = 0; i < m_lines->count(); ++i)
            if (m_lines->item(i)->data(Qt::UserRole).toInt() == n) m_lines->setCurrentRow(i);
        lineChosen();
    } else if (index == 1) {
        QListWidgetItem* it = m_lines->currentItem();
        if (!it) return;
        m_model.removeLine(it->data(Qt::UserRole).toInt());
        delete m_lines->takeItem(m_lines->row(it));
        refresh();
    } else {
        linePalette->close();
    }
}

void frm收款通知单格式设置::lineChosen()
{
    QListWidgetItem* it = m_lines->currentItem();
    if (!it) return;
    m_model.selectLine(it->data(Qt::UserRole).toInt());
    linePalette->close();
    refresh();
}

void frm收款通知单格式设置::fileTextButtonClicked(int index)
{
    if (index == 1) {
        fileTextPalette->close();
        return;
    }
    const QString name = m_editorType;
    if (!m_fileText->toPlainText().isEmpty()) {
        const QString why = noticefile::typeNameRefusal(name);
        if (!why.isEmpty()) {
            say(why);
            return;
        }
        QString text = m_fileText->toPlainText();
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QString error;
        if (!noticefile::writeElementText(AppSettings::dataFolder(), name, text + QStringLiteral("\r\n"), &error)) {
            Messages::error(error);
            return;
        }
    }
    if (name.isEmpty()) return;
    const QList<QListWidgetItem*> found = m_typeList->findItems(name, Qt::MatchExactly);
    openType(name, !found.isEmpty() && found.first()->data(Qt::UserRole).toInt() != 0);
}

// ---- element commands ----

void frm收款通知单格式设置::编辑文字_Click()
{
    openEditor();
}

void frm收款通知单格式设置::设置字体_Click()
{
    m_dragging = false;
    NoticeElement* e = m_model.find(m_model.current());
    if (!e || !chooseFont) return;
    QFont preset(e->fontName);
    preset.setPointSizeF(e->fontSize > 0 ? e->fontSize : 9);
    const std::optional<QFont> f = chooseFont(preset);
    if (!f) return;
    const QString why = noticefile::valueRefusal(f->family());
    if (!f->family().contains(QLatin1Char(',')) && why.isEmpty()) e->fontName = f->family();
    if (f->pointSizeF() > 0) e->fontSize = f->pointSizeF();
    refresh();
}

void frm收款通知单格式设置::设置类型_Click()
{
    m_dragging = false;
    const NoticeElement* e = m_model.find(m_model.current());
    if (!e) return;
    m_fieldTypes->setCurrentRow(-1);
    m_fieldTypes->clearSelection();
    for (int i = 0; i < m_fieldTypes->count(); ++i)
        if (m_fieldTypes->item(i)->data(Qt::UserRole).toString() == e->tag) {
            m_fieldTypes->setCurrentRow(i);
            break;
        }
    const QRectF b = m_model.box(m_model.current());
    openPaletteAt(m_typePalette, QPointF(b.right(), b.top()));
}

void frm收款通知单格式设置::设置对应项目_Click()
{
    m_dragging = false;
    const NoticeElement* e = m_model.find(m_model.current());
    if (!e) return;
    m_linkItems->setCurrentRow(-1);
    m_linkItems->clearSelection();
    // The entry of the element's current link; "00 无" for a type by code without one.
    for (int i = 0; i < m_linkItems->count(); ++i)
        if (m_linkItems->item(i)->text() == e->tag || (!m_byDisplayName && e->tag.isEmpty() && i == 0)) {
            m_linkItems->setCurrentRow(i);
            break;
        }
    const QRectF b = m_model.box(m_model.current());
    openPaletteAt(itemLinkPalette, QPointF(b.right(), b.top()));
}

void frm收款通知单格式设置::删除_Click()
{
    if (m_model.hasCurrent()) m_model.remove(m_model.current());
    m_dragging = false;
    m_model.setFocusShown(false);
    m_textEditor->hide();
    refresh();
}

void frm收款通知单格式设置::align(NoticeLayoutModel::Align how)
{
    if (m_model.selected().isEmpty()) return;
    m_model.align(how);
    m_dragging = false;
    refresh();
}

// ---- the mouse ----

std::optional<NoticeElementRef> frm收款通知单格式设置::elementAt(QPointF mm) const
{
    // The element in front takes the press.
    const QList<NoticeElementRef> order = m_model.stackingOrder();
    for (auto r = order.crbegin(); r != order.crend(); ++r)
        if (m_model.box(*r).contains(mm)) return *r;
    return std::nullopt;
}

void frm收款通知单格式设置::popup(QMenu* menu)
{
    m_lastMenu = menu;
    if (showMenus) menu->popup(QCursor::pos());
}

void frm收款通知单格式设置::pressElement(const NoticeElementRef& r, QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    const bool bar = r.kind == NoticeKind::BarCode;
    if (button == Qt::RightButton && !bar) {
        if (m_model.isSelected(r)) {
            m_model.setCurrent(r);
            popup(格式);
            return;
        }
        m_model.setCurrent(r);
        编辑文字->setEnabled(r.kind == NoticeKind::FreeText);
        设置类型->setEnabled(r.kind == NoticeKind::Header);
        设置对应项目->setEnabled(r.kind == NoticeKind::FeeItem);
        popup(右键);
        return;
    }
    if (!bar && (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        m_model.addToSelection(r);
        m_dragging = false;
        refresh();
        return;
    }
    m_dragging = true;
    m_grab = mm;
    m_dragElement = r;
    m_dragHandle = -1;
    pageView->setCursor(Qt::SizeAllCursor);
    m_model.setCurrent(r);
    m_model.setFocusShown(true);
    refresh();
    if (bar && button == Qt::RightButton) {
        编辑文字->setEnabled(false);
        设置类型->setEnabled(false);
        设置对应项目->setEnabled(false);
        popup(右键);
    }
}

void frm收款通知单格式设置::pagePress(QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    m_pagePress = false;
    if (m_model.lineHandlesShown())
        for (int i = 0; i < 3; ++i)
            if (pageView->lineHandle(i).contains(mm)) {
                m_dragging = true;
                m_grab = mm;
                m_dragElement.reset();
                m_dragHandle = i;
                return;
            }
    if (const std::optional<NoticeElementRef> r = elementAt(mm)) {
        pressElement(*r, mm, button, mods);
        return;
    }
    m_pagePress = true;
    if (button == Qt::RightButton) return;
    m_lineHit = false;
    const int line = m_model.lineAt(mm.x(), mm.y());
    if (line < 0) return;
    for (int i = 0; i < m_lines->count(); ++i)
        if (m_lines->item(i)->data(Qt::UserRole).toInt() == line) m_lines->setCurrentRow(i);
    lineChosen();
    m_lineHit = true;
}

void frm收款通知单格式设置::pageMove(QPointF mm)
{
    if (!m_dragging) return;
    const QPointF d = mm - m_grab;
    m_grab = mm;
    if (m_dragElement) {
        m_model.dragBy(*m_dragElement, d.x(), d.y());
    } else if (m_dragHandle >= 0) {
        const QRectF h = pageView->lineHandle(m_dragHandle).translated(d);
        m_model.dragLineHandle(m_model.selectedLine(), m_dragHandle, h.center().x(), h.center().y());
    }
    refresh();
}

void frm收款通知单格式设置::pageRelease(QPointF mm, Qt::MouseButton button)
{
    Q_UNUSED(mm);
    pageView->unsetCursor();
    m_dragging = false;
    m_dragElement.reset();
    m_dragHandle = -1;
    const bool click = m_pagePress && button != Qt::MiddleButton;
    m_pagePress = false;
    if (!click) return;
    // A click on the empty page.
    if (!m_lineHit) m_model.hideLineHandles();
    m_model.setFocusShown(false);
    m_textEditor->hide();
    m_model.clearSelection();
    refresh();
}
