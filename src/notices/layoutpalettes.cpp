#include "notices/layoutpalettes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/settings.h"
#include "notices/layoutcanvas.h"
#include "notices/noticetypes.h"

namespace {

// Where the command bar opens its palettes in the work area, in millimetres.
const QPointF kToolbarPalettePlace(82.55, 0.529);

} // namespace

void notices::layoutdesign::say(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

// ---- the palette ----

LayoutPalette::LayoutPalette(LayoutCanvas* canvas, const QString& name, const QString& title, bool fixed)
    : OverlayPanel(canvas, name, title, name + QStringLiteral("_close")), m_canvas(canvas), m_fixed(fixed)
{
    setDragLimited(false);
    hide();
    if (m_fixed) installEventFilter(this);
}

bool LayoutPalette::eventFilter(QObject* watched, QEvent* e)
{
    if (m_fixed && watched == this && e->type() == QEvent::MouseButtonPress) return true;
    return OverlayPanel::eventFilter(watched, e);
}

QListWidget* LayoutPalette::addList(const QString& name)
{
    auto* l = new QListWidget(body());
    l->setObjectName(name);
    l->setMinimumSize(150, 180);
    bodyLayout()->addWidget(l, 1);
    return l;
}

QPushButton* LayoutPalette::addButton(const QString& caption, const QString& name)
{
    if (!m_buttons) {
        m_buttons = new QHBoxLayout;
        m_buttons->setObjectName(QStringLiteral("buttons"));
        bodyLayout()->addLayout(m_buttons);
    }
    QPushButton* b = namedButton(body(), caption, name);
    m_buttons->addWidget(b);
    return b;
}

void LayoutPalette::openFromToolbar()
{
    openAt((kToolbarPalettePlace * m_canvas->pxPerMm()).toPoint());
    raise();
}

void LayoutPalette::openBesideCurrent(const NoticeLayoutModel& model)
{
    const QRectF b = model.box(model.current());
    openAt(m_canvas->toWorkArea(QPointF(b.right(), b.top())).toPoint());
    raise();
}

// ---- fields ----

FieldPalette::FieldPalette(LayoutCanvas* canvas, const QString& name, const QString& title, const QString& listName, const QString& buttons,
                           NoticeKind kind, bool fixed)
    : LayoutPalette(canvas, name, title, fixed), m_kind(kind)
{
    list = addList(listName);
    QPushButton* choose = addButton(QStringLiteral("选择"), buttons + QStringLiteral("_0"));
    QPushButton* cancel = addButton(QStringLiteral("取消"), buttons + QStringLiteral("_1"));
    connect(choose, &QPushButton::clicked, this, [this] { chooseClicked(); });
    connect(cancel, &QPushButton::clicked, this, &OverlayPanel::close);
}

void FieldPalette::setFields(const QStringList& fields)
{
    list->clear();
    list->addItems(fields);
}

void FieldPalette::chooseClicked()
{
    const QString field = list->currentItem() ? list->currentItem()->text() : QString();
    if (chosen) chosen(m_kind, field);
}

// ---- format codes ----

FormatPalette::FormatPalette(LayoutCanvas* canvas, NoticeLayoutModel* model)
    : LayoutPalette(canvas, QStringLiteral("PicType"), QStringLiteral("字段类型")), m_model(model)
{
    list = addList(QStringLiteral("List5"));
    connect(addButton(QStringLiteral("确定"), QStringLiteral("Command6")), &QPushButton::clicked, this, [this] { okClicked(); });
    connect(addButton(QStringLiteral("取消"), QStringLiteral("Command13")), &QPushButton::clicked, this, &OverlayPanel::close);
    for (const QString& entry : noticeFormatEntries()) {
        auto* item = new QListWidgetItem(entry, list);
        item->setData(Qt::UserRole, noticeFormatCode(entry));
    }
}

void FormatPalette::openOnElementsCode()
{
    const NoticeElement* e = m_model->find(m_model->current());
    if (!e) return;
    list->setCurrentRow(-1);
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == e->tag) {
            list->setCurrentRow(i);
            break;
        }
    openBesideCurrent(*m_model);
}

void FormatPalette::okClicked()
{
    if (NoticeElement* e = m_model->find(m_model->current()); e && list->currentItem())
        e->tag = list->currentItem()->data(Qt::UserRole).toString();
    close();
}

// ---- linked fee items ----

ItemLinkPalette::ItemLinkPalette(LayoutCanvas* canvas, NoticeLayoutModel* model)
    : LayoutPalette(canvas, QStringLiteral("PicDyXm"), QStringLiteral("对应收费项目")), m_model(model)
{
    list = addList(QStringLiteral("List7"));
    connect(addButton(QStringLiteral("确定"), QStringLiteral("Command7")), &QPushButton::clicked, this, [this] { okClicked(); });
    connect(addButton(QStringLiteral("取消"), QStringLiteral("Command11")), &QPushButton::clicked, this, &OverlayPanel::close);
}

void ItemLinkPalette::listItems(bool byDisplayName)
{
    m_byDisplayName = byDisplayName;
    list->clear();
    runGuarded([&] {
        // Links go by what the type's fee items are named by: the display name, or code and name.
        if (!byDisplayName) list->addItem(QStringLiteral("00 无"));
        for (const notices::noticetypes::Choice& c : notices::noticetypes::feeItemChoices(Db::shared(), byDisplayName)) list->addItem(c.text);
    });
}

void ItemLinkPalette::openOnElementsLink()
{
    const NoticeElement* e = m_model->find(m_model->current());
    if (!e) return;
    list->setCurrentRow(-1);
    list->clearSelection();
    // The entry of the element's current link; "00 无" for a type by code without one.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == e->tag || (!m_byDisplayName && e->tag.isEmpty() && i == 0)) {
            list->setCurrentRow(i);
            break;
        }
    openBesideCurrent(*m_model);
}

void ItemLinkPalette::okClicked()
{
    NoticeElement* e = m_model->find(m_model->current());
    QListWidgetItem* entry = list->currentItem() && list->currentItem()->isSelected() ? list->currentItem() : nullptr;
    if (e && (entry || m_byDisplayName)) {
        const bool none = m_byDisplayName ? !entry : list->row(entry) == 0;
        const QString text = none ? QString() : entry->text();
        const QString why = notices::noticefile::valueRefusal(text);
        if (!why.isEmpty()) {
            notices::layoutdesign::say(why);
            return;
        }
        const NoticeLink l = linkNoticeFeeItem(e->text, text);
        e->text = l.text;
        e->tag = l.tag;
    }
    close();
    m_canvas->refresh();
}

// ---- paper ----

PaperPalette::PaperPalette(LayoutCanvas* canvas) : LayoutPalette(canvas, QStringLiteral("PicZhiZhang"), QStringLiteral("纸张尺寸设置"))
{
    widthBox = namedLineEdit(body(), QStringLiteral("Text3_0"));
    heightBox = namedLineEdit(body(), QStringLiteral("Text3_1"));
    widthBox->setText(QStringLiteral("0"));
    heightBox->setText(QStringLiteral("0"));
    for (auto [label, box] : {std::pair{QStringLiteral("宽"), widthBox}, std::pair{QStringLiteral("长"), heightBox}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, body()));
        row->addWidget(box);
        row->addWidget(new QLabel(QStringLiteral("mm"), body()));
        bodyLayout()->addLayout(row);
    }
    connect(addButton(QStringLiteral("确定"), QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { okClicked(); });
    connect(addButton(QStringLiteral("取消"), QStringLiteral("Command12")), &QPushButton::clicked, this, &OverlayPanel::close);
}

QString PaperPalette::refusal() const
{
    return notices::noticefile::paperSizeRefusal(widthBox->text(), heightBox->text());
}

notices::noticefile::Paper PaperPalette::paper() const
{
    return {widthBox->text().trimmed(), heightBox->text().trimmed()};
}

void PaperPalette::showPaper(const notices::noticefile::Paper& paper)
{
    widthBox->setText(paper.width);
    heightBox->setText(paper.height);
}

void PaperPalette::okClicked()
{
    const QString why = refusal();
    if (!why.isEmpty()) {
        notices::layoutdesign::say(why);
        return;
    }
    m_canvas->setPaper(widthBox->text().trimmed().toDouble(), heightBox->text().trimmed().toDouble());
    m_canvas->fitPage();
    close();
    QString error;
    if (!notices::noticefile::writePaper(AppSettings::dataFile(QStringLiteral("ZhiZhang.INI")), widthBox->text().trimmed(), heightBox->text().trimmed(), &error))
        Messages::error(error);
}

// ---- lines ----

LinePalette::LinePalette(LayoutCanvas* canvas, NoticeLayoutModel* model)
    : LayoutPalette(canvas, QStringLiteral("PicLine"), QStringLiteral("划线列表")), m_model(model)
{
    list = addList(QStringLiteral("List4"));
    connect(list, &QListWidget::itemClicked, this, [this] { lineChosen(); });
    const char* captions[] = {"划线", "删除线", "取消"};
    for (int i = 0; i < 3; ++i)
        connect(addButton(QString::fromUtf8(captions[i]), QStringLiteral("Command5_%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { buttonClicked(i); });
}

void LinePalette::listLines()
{
    list->clear();
    for (const NoticeLine& l : m_model->lines()) {
        auto* it = new QListWidgetItem(QStringLiteral("线") + QString::number(l.number), list);
        it->setData(Qt::UserRole, l.number);
    }
}

void LinePalette::choose(int number)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == number) list->setCurrentRow(i);
    lineChosen();
}

void LinePalette::buttonClicked(int index)
{
    if (index == 0) {
        const int n = m_model->drawLine();
        listLines();
        choose(n);
    } else if (index == 1) {
        QListWidgetItem* it = list->currentItem();
        if (!it) return;
        m_model->removeLine(it->data(Qt::UserRole).toInt());
        delete list->takeItem(list->row(it));
        m_canvas->refresh();
    } else {
        close();
    }
}

void LinePalette::lineChosen()
{
    QListWidgetItem* it = list->currentItem();
    if (!it) return;
    m_model->selectLine(it->data(Qt::UserRole).toInt());
    close();
    m_canvas->refresh();
}

// ---- the element file as text ----

LayoutTextPalette::LayoutTextPalette(LayoutCanvas* canvas)
    : LayoutPalette(canvas, QStringLiteral("PicTxt"), QStringLiteral("编辑配置文件"), true)
{
    textBox = new QPlainTextEdit(body());
    textBox->setObjectName(QStringLiteral("Text4"));
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox->setMinimumSize(520, 300);
    bodyLayout()->addWidget(textBox, 1);
    connect(addButton(QStringLiteral("保存"), QStringLiteral("Command8_0")), &QPushButton::clicked, this, [this] { buttonClicked(0); });
    connect(addButton(QStringLiteral("关闭"), QStringLiteral("Command8_1")), &QPushButton::clicked, this, [this] { buttonClicked(1); });
}

void LayoutTextPalette::load(const QString& typeName)
{
    textBox->clear();
    m_typeName = typeName;
    if (!notices::noticefile::typeNameRefusal(m_typeName).isEmpty()) return;
    const std::optional<QString> text = notices::noticefile::readElementText(AppSettings::dataFolder(), m_typeName);
    if (!text) return;
    QStringList lines = text->split(QStringLiteral("\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    QString shown;
    for (QString l : lines) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        shown += l + QLatin1Char('\n');
    }
    textBox->setPlainText(shown);
}

void LayoutTextPalette::buttonClicked(int index)
{
    if (index == 1) {
        close();
        return;
    }
    const QString name = m_typeName;
    if (!textBox->toPlainText().isEmpty()) {
        const QString why = notices::noticefile::typeNameRefusal(name);
        if (!why.isEmpty()) {
            notices::layoutdesign::say(why);
            return;
        }
        QString text = textBox->toPlainText();
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QString error;
        if (!notices::noticefile::writeElementText(AppSettings::dataFolder(), name, text + QStringLiteral("\r\n"), &error)) {
            Messages::error(error);
            return;
        }
    }
    if (name.isEmpty()) return;
    if (saved) saved(name);
}
