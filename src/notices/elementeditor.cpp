/*
 * Lets the user change the current element of a notice layout through a text box laid over the
 * canvas and two context menus. The commands stop a running drag, change the model's current or
 * selected elements and refresh the canvas, which shares that model. Setting the type or the
 * linked item is handed to the typeAsked and linkAsked callbacks. Elements are looked up in the
 * model anew for each command, so no element pointer is kept that a removal could leave dangling.
 */
#include "notices/elementeditor.h"

#include <QCursor>
#include <QEvent>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>

#include "common/controls.h"
#include "common/text.h"
#include "notices/layoutcanvas.h"
#include "notices/layoutfile.h"
#include "notices/noticepage.h"

ElementEditor::ElementEditor(QWidget* screen, NoticeLayoutModel* model, LayoutCanvas* canvas)
    : QObject(screen), m_model(model), m_canvas(canvas)
{
    setObjectName(QStringLiteral("elementEditor"));
    // An empty optional means the dialog was cancelled, and fontClicked then leaves the element as
    // it is.
    chooseFont = [screen](const QFont& preset) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, preset, screen, QString(), QFontDialog::ScalableFonts);
        if (!ok) return std::nullopt;
        return f;
    };

    // A double quote cannot be typed into an element's text.
    textBox = namedLineEdit(screen, QStringLiteral("Text2"));
    canvas->holdOnPage(textBox);
    textBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), textBox));
    textBox->hide();
    textBox->installEventFilter(this);
    connect(textBox, &QLineEdit::textChanged, this, [this](const QString& t) { textChanged(t); });
    connect(textBox, &QLineEdit::returnPressed, this, [this] { textBox->hide(); });

    buildMenus(screen);
}

void ElementEditor::buildMenus(QWidget* screen)
{
    elementMenu = new QMenu(screen);
    elementMenu->setObjectName(QStringLiteral("右键"));
    auto add = [this](QMenu* m, const char* name, std::function<void()> fn) {
        QAction* a = m->addAction(S(name));
        a->setObjectName(S(name));
        connect(a, &QAction::triggered, this, std::move(fn));
        return a;
    };
    editTextAction = add(elementMenu, "编辑文字", [this] { editTextClicked(); });
    elementMenu->addSeparator();
    fontAction = add(elementMenu, "设置字体", [this] { fontClicked(); });
    typeAction = add(elementMenu, "设置类型", [this] { typeClicked(); });
    linkAction = add(elementMenu, "设置对应项目", [this] { linkClicked(); });
    elementMenu->addSeparator();
    removeAction = add(elementMenu, "删除", [this] { removeClicked(); });
    elementMenu->addSeparator();
    gridAction = add(elementMenu, "网格", [this] { gridClicked(); });
    // Replaces the object name that add has just set from the menu text.
    gridAction->setObjectName(QStringLiteral("Grid"));
    gridAction->setCheckable(true);
    // setChecked does not emit triggered, so gridClicked does not run while the menu is being
    // built.
    gridAction->setChecked(true);
    elementMenu->addSeparator();
    add(elementMenu, "取消", [this] { m_canvas->stopDrag(); });

    alignMenu = new QMenu(screen);
    alignMenu->setObjectName(QStringLiteral("格式"));
    QMenu* sides = alignMenu->addMenu(QStringLiteral("对齐"));
    sides->setObjectName(QStringLiteral("对齐"));
    add(sides, "左对齐", [this] { align(NoticeLayoutModel::Align::Left); });
    add(sides, "右对齐", [this] { align(NoticeLayoutModel::Align::Right); });
    add(sides, "上对齐", [this] { align(NoticeLayoutModel::Align::Top); });
    add(sides, "下对齐", [this] { align(NoticeLayoutModel::Align::Bottom); });
}

bool ElementEditor::eventFilter(QObject* watched, QEvent* e)
{
    // Queued because a click that gives the focus is handled after FocusIn, and its cursor
    // placement would undo a selection made at once.
    if (watched == textBox && e->type() == QEvent::FocusIn) QMetaObject::invokeMethod(textBox, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QObject::eventFilter(watched, e);
}

void ElementEditor::popup(QMenu* menu)
{
    // Recorded even when showMenus is off, so lastMenuName still tells which menu was asked for.
    m_lastMenu = menu;
    if (showMenus) menu->popup(QCursor::pos());
}

void ElementEditor::openMenu(NoticeKind kind, bool alignOnly)
{
    if (alignOnly) {
        popup(alignMenu);
        return;
    }
    editTextAction->setEnabled(kind == NoticeKind::FreeText);
    typeAction->setEnabled(kind == NoticeKind::Header);
    linkAction->setEnabled(kind == NoticeKind::FeeItem);
    popup(elementMenu);
}

void ElementEditor::openTextBox()
{
    m_canvas->stopDrag();
    const NoticeElement* e = m_model->find(m_model->current());
    if (!e) return;
    const QRectF b = m_model->box(m_model->current());
    const double k = m_canvas->pxPerMm();
    QFont f(e->fontName);
    // A stored size of 0 or less is no valid point size, so 9 stands in for it.
    f.setPointSizeF(e->fontSize > 0 ? e->fontSize : 9);
    textBox->setFont(f);
    // A changed text fires textChanged, which writes the same text back to the current element and
    // resizes the box. The geometry is therefore set afterwards.
    textBox->setText(e->text);
    // Millimetres become pixels, with a minimum that keeps small elements editable: at 4 pixels
    // per mm, a 5 × 4 mm element gives 20 × 22, widened to 40 × 22.
    textBox->setGeometry(QRectF(b.topLeft() * k, QSizeF(qMax(b.width() * k, 40.0), qMax(b.height() * k + 6, 20.0))).toRect());
    textBox->show();
    textBox->raise();
    textBox->setFocus();
    textBox->selectAll();
}

void ElementEditor::hideTextBox()
{
    textBox->hide();
}

void ElementEditor::textChanged(const QString& text)
{
    NoticeElement* e = m_model->find(m_model->current());
    if (!e) return;
    e->text = text;
    // Asked for after the new text is stored, so the box follows the element as it now stands.
    // Only the width changes here.
    const QRectF b = m_model->box(m_model->current());
    textBox->resize(qMax(qRound(b.width() * m_canvas->pxPerMm()), 40), textBox->height());
    m_canvas->refresh();
}

void ElementEditor::editTextClicked()
{
    openTextBox();
}

void ElementEditor::fontClicked()
{
    m_canvas->stopDrag();
    NoticeElement* e = m_model->find(m_model->current());
    if (!e || !chooseFont) return;
    QFont preset(e->fontName);
    preset.setPointSizeF(e->fontSize > 0 ? e->fontSize : 9);
    const std::optional<QFont> f = chooseFont(preset);
    if (!f) return;
    const QString why = notices::noticefile::valueRefusal(f->family());
    // A family name with a comma, or one valueRefusal objects to, leaves the old font name in
    // place, while the chosen size is still taken over.
    if (!f->family().contains(QLatin1Char(',')) && why.isEmpty()) e->fontName = f->family();
    // pointSizeF is -1 for a font sized in pixels; the element then keeps its size.
    if (f->pointSizeF() > 0) e->fontSize = f->pointSizeF();
    m_canvas->refresh();
}

void ElementEditor::typeClicked()
{
    m_canvas->stopDrag();
    if (typeAsked) typeAsked();
}

void ElementEditor::linkClicked()
{
    m_canvas->stopDrag();
    if (linkAsked) linkAsked();
}

void ElementEditor::removeClicked()
{
    // Without a current element nothing is removed, but the drag, the focus mark and the text box
    // are still cleared.
    if (m_model->hasCurrent()) m_model->remove(m_model->current());
    m_canvas->stopDrag();
    m_model->setFocusShown(false);
    textBox->hide();
    m_canvas->refresh();
}

void ElementEditor::gridClicked()
{
    m_canvas->stopDrag();
    // A checkable action has already switched when triggered arrives, so isChecked is the new
    // state.
    m_canvas->setGridShown(gridAction->isChecked());
}

void ElementEditor::align(NoticeLayoutModel::Align how)
{
    // With nothing selected the command ends here, before the drag is touched.
    if (m_model->selected().isEmpty()) return;
    m_model->align(how);
    m_canvas->stopDrag();
    m_canvas->refresh();
}

QString ElementEditor::lastMenuName() const
{
    return m_lastMenu ? m_lastMenu->objectName() : QString();
}
