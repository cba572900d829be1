/*
 * Builds the input controls of a fee item, fills them from a record with show() and reads them
 * back with input(). The account boxes hold the whole "code name" entry, which is cut to the code
 * on reading. Picking an account runs through the owner: a picker button raises
 * accountPickRequested, and the chosen entry comes back through takeAccount(). Radio choices
 * travel as captions, so the texts on the buttons are also the values that get stored.
 */
#include "reference/feeitemeditor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "common/controls.h"
#include "common/fields.h"

namespace feeitems = reference::feeitems;

namespace {

// "1001 Cash" gives "1001", and empty text gives empty text. Trimming comes first because a
// leading space would make the first section empty.
QString firstWord(const QString& s)
{
    return s.trimmed().section(QLatin1Char(' '), 0, 0);
}

} // namespace

FeeItemEditor::FeeItemEditor(QWidget* screen) : QObject(screen), m_screen(screen)
{
    // Created in the screen's tab order: receipt types, the fields, then the categories.
    m_receiptFrame = new QGroupBox(QStringLiteral("票据类型"), screen);
    auto* receiptLay = new QHBoxLayout(m_receiptFrame);
    auto* receiptGroup = new QButtonGroup(screen);
    // List position, object name and entry in m_receiptTypes share one index, so reordering
    // receiptTypes() also changes which button is called Option2_0.
    for (int i = 0; i < reference::feeitems::receiptTypes().size(); ++i) {
        auto* o = new QRadioButton(reference::feeitems::receiptTypes().at(i), m_receiptFrame);
        o->setObjectName(QStringLiteral("Option2_%1").arg(i));
        receiptLay->addWidget(o);
        receiptGroup->addButton(o);
        m_receiptTypes << o;
    }

    m_code = namedLineEdit(screen, QStringLiteral("Text1_0"));
    m_code->setMaxLength(5);
    m_name = namedLineEdit(screen, QStringLiteral("Text1_1"));
    m_displayName = namedLineEdit(screen, QStringLiteral("Text3"));
    m_account = new PickerBox(screen, QStringLiteral("Text2"), QStringLiteral("Command5"));
    m_taxAccount = new PickerBox(screen, QStringLiteral("Text4"), QStringLiteral("Command4"));
    for (PickerBox* p : {m_account, m_taxAccount}) {
        QToolButton* b = p->button();
        b->setText(QString());
        b->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
        b->setToolTip(QStringLiteral("选择科目"));
    }
    m_rate = namedLineEdit(screen, QStringLiteral("Text1_3"));
    m_rate->setMaxLength(5);
    m_rate->setMaximumWidth(70);
    m_remarks = new QPlainTextEdit(screen);
    m_remarks->setObjectName(QStringLiteral("Text1_2"));
    m_remarks->setMaximumHeight(60);
    // Tab moves on to the next control instead of typing a tab into the remarks.
    m_remarks->setTabChangesFocus(true);

    // The grid has no parent layout until placeIn() hands it over; its widgets already belong to
    // the screen.
    m_fieldsLayout = new QGridLayout;
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("项目代号")), 0, 0);
    m_fieldsLayout->addWidget(m_code, 0, 1);
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("项目名称")), 0, 2);
    m_fieldsLayout->addWidget(m_name, 0, 3);
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("显示名称")), 0, 4);
    // Spans columns 5 and 6, because the row below uses column 6 for the percent sign after the
    // rate.
    m_fieldsLayout->addWidget(m_displayName, 0, 5, 1, 2);
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("对应科目")), 1, 0);
    m_fieldsLayout->addWidget(m_account, 1, 1);
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("税收科目")), 1, 2);
    m_fieldsLayout->addWidget(m_taxAccount, 1, 3);
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("税率")), 1, 4);
    m_fieldsLayout->addWidget(m_rate, 1, 5);
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("%")), 1, 6);
    m_fieldsLayout->addWidget(namedLabel(screen, QStringLiteral("备注")), 2, 0, Qt::AlignTop);
    m_fieldsLayout->addWidget(m_remarks, 2, 1, 1, 6);
    m_fieldsLayout->setColumnStretch(1, 2);
    m_fieldsLayout->setColumnStretch(3, 2);
    m_fieldsLayout->setColumnStretch(5, 1);

    m_categoryFrame = new QGroupBox(QStringLiteral("费用类别"), screen);
    auto* categoryLay = new QGridLayout(m_categoryFrame);
    auto* categoryGroup = new QButtonGroup(screen);
    for (int i = 0; i < reference::feeitems::categories().size(); ++i) {
        auto* o = new QRadioButton(reference::feeitems::categories().at(i), m_categoryFrame);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Two buttons to a row, filled from left to right: index 5 lands in row 2, column 1.
        categoryLay->addWidget(o, i / 2, i % 2);
        categoryGroup->addButton(o);
        m_categories << o;
    }
    connect(m_account, &PickerBox::pickRequested, this, [this] { emit accountPickRequested(false); });
    connect(m_taxAccount, &PickerBox::pickRequested, this, [this] { emit accountPickRequested(true); });
}

void FeeItemEditor::placeIn(QBoxLayout* middle, QBoxLayout* editor)
{
    middle->addWidget(m_receiptFrame, 1);
    editor->addLayout(m_fieldsLayout, 1);
    editor->addWidget(m_categoryFrame);
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted around
// each change and then put back. A button without a group is simply unchecked.
void FeeItemEditor::clearOptions(const QList<QRadioButton*>& group)
{
    for (QRadioButton* o : group) {
        QButtonGroup* g = o->group();
        if (g) g->setExclusive(false);
        o->setChecked(false);
        if (g) g->setExclusive(true);
    }
}

// Empty when no button is checked; feeitems::update() then leaves the stored value of that column
// alone.
QString FeeItemEditor::checkedCaption(const QList<QRadioButton*>& group)
{
    for (QRadioButton* o : group)
        if (o->isChecked()) return o->text();
    return QString();
}

// Clearing first means that a caption matching no button leaves the whole group unchecked, rather
// than showing the previous item's choice. A stored category outside the list therefore reads back
// as empty and survives an update.
void FeeItemEditor::checkCaption(const QList<QRadioButton*>& group, const QString& caption)
{
    clearOptions(group);
    for (QRadioButton* o : group)
        if (o->text() == caption) o->setChecked(true);
}

void FeeItemEditor::show(const reference::feeitems::Record& r, const QString& rateText, const QString& accountText,
                         const QString& taxAccountText)
{
    // The stored remarks, line breaks and all (the cell shows them on one line).
    m_code->setText(r.code);
    m_name->setText(r.name);
    m_remarks->setPlainText(r.remarks);
    m_rate->setText(rateText);
    m_displayName->setText(r.displayName);
    m_taxAccount->edit()->setText(taxAccountText);
    m_account->edit()->setText(accountText);
    checkCaption(m_categories, r.category);
    // An empty code marks a new item. The default has to follow checkCaption(), which would
    // otherwise clear it again; receipt types get no such default.
    if (r.code.isEmpty()) m_categories.first()->setChecked(true);
    checkCaption(m_receiptTypes, r.receiptType);
}

// Texts are passed on as typed, apart from the cut account codes; trimming and checking are left
// to validate(), insert() and update().
reference::feeitems::Input FeeItemEditor::input() const
{
    reference::feeitems::Input in;
    in.code = m_code->text();
    in.name = m_name->text();
    in.displayName = m_displayName->text();
    in.account = firstWord(m_account->edit()->text());
    in.taxAccount = firstWord(m_taxAccount->edit()->text());
    in.rate = m_rate->text();
    in.remarks = m_remarks->toPlainText();
    in.category = checkedCaption(m_categories);
    in.receiptType = checkedCaption(m_receiptTypes);
    return in;
}

// The filter sits on the line edit inside the account PickerBox, not on the PickerBox itself, so
// events arrive with the same object that isAccount() compares against.
void FeeItemEditor::watchKeys(QObject* filter) const
{
    for (QWidget* w : {static_cast<QWidget*>(m_code), static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_rate),
                       static_cast<QWidget*>(m_remarks), static_cast<QWidget*>(m_account->edit())})
        w->installEventFilter(filter);
}

QRect FeeItemEditor::accountBoxRect(bool forTaxAccount) const
{
    const QLineEdit* box = (forTaxAccount ? m_taxAccount : m_account)->edit();
    // Given in the screen's coordinates because the account tree is a child of the screen and is
    // placed by them in FeeItemAccountPicker::toggle().
    return QRect(box->mapTo(m_screen, QPoint(0, 0)), box->size());
}

QString FeeItemEditor::accountBoxText(bool forTaxAccount) const
{
    return (forTaxAccount ? m_taxAccount : m_account)->edit()->text();
}

bool FeeItemEditor::isCode(const QObject* box) const
{
    return box == m_code;
}

bool FeeItemEditor::isRemarks(const QObject* box) const
{
    return box == m_remarks;
}

bool FeeItemEditor::isAccount(const QObject* box) const
{
    return box == m_account->edit();
}

void FeeItemEditor::lockCode(bool locked)
{
    // Read-only rather than disabled, so a locked box can still take the focus and receive key
    // presses, Ctrl among them.
    m_code->setReadOnly(locked);
}

void FeeItemEditor::focusFirst(bool newItem)
{
    if (newItem) {
        // isVisible() also takes the parents into account, so nothing is focused while the screen
        // itself is not yet shown.
        if (m_code->isVisible()) m_code->setFocus();
    } else if (m_name->isVisible()) {
        m_name->setFocus();
    }
}

void FeeItemEditor::takeAccount(const QString& entry, bool forTaxAccount)
{
    if (forTaxAccount) {
        m_taxAccount->edit()->setText(entry);
        return;
    }
    // For "1001 Bank deposit" the name becomes "Bank deposit": everything after the first space. A
    // name already typed is kept, and the tax account does not touch it.
    if (m_name->text().isEmpty()) m_name->setText(entry.section(QLatin1Char(' '), 1).trimmed());
    m_account->edit()->setText(entry);
}
