/*
 * Builds and serves the head of the new receipt: its type, book, sheet number, tax office, payer
 * details and drawer. The choices form a chain: a type sets the line limit and the books, a book
 * lists its sheets, and a sheet gives the number and its id. Each step first drops what the step
 * below had chosen, so number and id stay a pair. The constructor comes first, then placeOnStrip
 * and buildPopups, and only then may the lists be filled or a handler run, since most of them use
 * the pop-ups. fillRecord and showRecord carry the head to and from a NewReceipt.
 */
#include "exchange/newreceiptchoices.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"

using namespace exchange;
using namespace exchange::exchangescreen;

// The object is a child of the panel and is destroyed with it. The screen is kept only as parent
// and coordinate base of the pop-ups.
NewReceiptChoices::NewReceiptChoices(QWidget* screen, QFrame* panel, QVBoxLayout* column) : QObject(panel), m_screen(screen)
{
    setObjectName(S("newReceiptChoices"));
    const auto box = [panel](int index) { return namedLineEdit(panel, QStringLiteral("Text3_%1").arg(index)); };
    // The drawer and remark boxes are made with the others but get their place only in
    // placeOnStrip; until then they lie on the panel outside any layout.
    m_drawerBox = box(4);
    m_payerBox = box(6);
    m_addressBox = box(15);
    m_accountBox = box(16);
    m_taxNoBox = box(17);
    m_remarkBox = box(22);
    auto* nh = new QGridLayout;
    column->addLayout(nh);
    m_typeChoice = new QComboBox(panel);
    m_typeChoice->setObjectName(S("Combo4"));
    m_bookChoice = new QComboBox(panel);
    m_bookChoice->setObjectName(S("Combo1"));
    m_numberBox = new QLineEdit(panel);
    m_numberBox->setObjectName(S("Text4"));
    m_numberBox->setReadOnly(true);
    m_numberBox->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
    m_numberPick = pickButton(panel, S("Command2"));
    m_officeChoice = new QComboBox(panel);
    m_officeChoice->setObjectName(S("Combo6"));
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    numberRow->addWidget(m_numberBox, 1);
    numberRow->addWidget(m_numberPick);
    nh->addWidget(namedLabel(panel, S("新票据类型"), QStringLiteral("Label1"), 21), 0, 0);
    nh->addWidget(m_typeChoice, 0, 1);
    nh->addWidget(namedLabel(panel, S("票据簿编号"), QStringLiteral("Label1"), 7), 0, 2);
    nh->addWidget(m_bookChoice, 0, 3);
    nh->addWidget(namedLabel(panel, S("票据编号"), QStringLiteral("Label1"), 9), 0, 4);
    nh->addLayout(numberRow, 0, 5);
    nh->addWidget(namedLabel(panel, S("税率标准"), QStringLiteral("Label1"), 36), 0, 6);
    nh->addWidget(m_officeChoice, 0, 7);
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int row, col;
    } newBoxes[] = {{"付款人", 2, m_payerBox, 1, 0},
                    {"纳税税号", 28, m_taxNoBox, 1, 2},
                    {"开户账号", 27, m_accountBox, 2, 0},
                    {"地址、电话", 26, m_addressBox, 2, 2}};
    for (const auto& b : newBoxes) {
        // Each logical column is a label and a box column. The tax number with col 2 has its label
        // in grid column 4 and its box in 5 to 7, beside the payer's in 0 and 1 to 3.
        nh->addWidget(namedLabel(panel, S(b.caption), QStringLiteral("Label1"), b.labelIndex), b.row, b.col * 2);
        nh->addWidget(b.box, b.row, b.col * 2 + 1, 1, 3);
    }
    for (int c : {1, 3, 5, 7}) nh->setColumnStretch(c, 1);

    // activated comes only from the user's choice. The methods below that set an index in code
    // therefore call the matching handler themselves.
    connect(m_officeChoice, &QComboBox::activated, this, [this] { Combo6_Click(); });
    connect(m_typeChoice, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(m_bookChoice, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(m_numberPick, &QToolButton::clicked, this, [this] { Command2_Click(); });
}

// Moves the remark and drawer boxes to the strip and fills row 0 of its grid up to column 5. To be
// called once, as each call makes another pick button and connects it.
void NewReceiptChoices::placeOnStrip(QFrame* strip, QGridLayout* rows)
{
    m_remarkBox->setParent(strip);
    m_drawerBox->setParent(strip);
    m_drawerBox->setReadOnly(true);
    m_drawerPick = pickButton(strip, S("Command5"));
    auto* drawer = new QHBoxLayout;
    drawer->setSpacing(0);
    drawer->addWidget(m_drawerBox, 1);
    drawer->addWidget(m_drawerPick);
    rows->addWidget(namedLabel(strip, S("备注"), QStringLiteral("Label1"), 35), 0, 0);
    rows->addWidget(m_remarkBox, 0, 1, 1, 3);
    rows->addWidget(namedLabel(strip, S("开票人"), QStringLiteral("Label1"), 0), 0, 4);
    rows->addLayout(drawer, 0, 5);
    connect(m_drawerPick, &QToolButton::clicked, this, [this] { Command5_Click(); });
}

// The lists are children of the screen, not of the panel, so the panel's edge doesn't clip them.
// They must exist before listDrawers or any handler that fills, moves or hides them.
void NewReceiptChoices::buildPopups()
{
    m_sheetList = popupList(m_screen, "List1");
    m_drawerList = popupList(m_screen, "List2");
    connect(m_sheetList, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(m_drawerList, &QListWidget::itemClicked, this, [this] { List2_Click(); });
}

// --- lists ------------------------------------------------------------------------

void NewReceiptChoices::setTypes(const QList<TypeEntry>& types)
{
    // m_types and the combo box are filled in the same order, because Combo4_Click finds the entry
    // by the row chosen. Sorting or filtering only one of them would pair a type with another
    // type's code.
    m_types = types;
    m_typeChoice->clear();
    for (const TypeEntry& t : types) m_typeChoice->addItem(t.text, t.kind);
}

// Lists the department's collectors and picks the current user as drawer if the name is among
// them. Both names are trimmed for the comparison, so padding from the database doesn't prevent a
// match. Without a match the drawer box keeps its text.
void NewReceiptChoices::listDrawers()
{
    m_drawerList->clear();
    for (const QString& name : collection::collectors(Db::shared(), Session::current().CurrentDeptNo)) {
        auto* item = new QListWidgetItem(name, m_drawerList);
        item->setData(Qt::UserRole, name);
    }
    const QString me = Session::current().CurrentUserName.trimmed();
    for (int i = 0; i < m_drawerList->count(); ++i)
        if (m_drawerList->item(i)->data(Qt::UserRole).toString().trimmed() == me) {
            m_drawerList->setCurrentRow(i);
            List2_Click();
            break;
        }
}

void NewReceiptChoices::listOffices()
{
    runGuarded(
        [this] {
            m_officeChoice->clear();
            for (const ExchangeOffice& o : exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo)) {
                m_officeChoice->addItem(o.text(), o.code);
                m_officeChoice->setItemData(m_officeChoice->count() - 1, o.name, CodedCombo::NameRole);
            }
            // With a single office there is nothing to choose, so the list is locked, yet that
            // office is still selected and its settings loaded below. With none, Combo6_Click
            // isn't called from here.
            m_officeChoice->setEnabled(m_officeChoice->count() >= 2);
            if (m_officeChoice->count() > 0) {
                m_officeChoice->setCurrentIndex(0);
                Combo6_Click();
            }
        },
        [](const DbError& e) {
            Messages::info(e.plainLead() + QStringLiteral("错误号：") + e.nativeCode() + QStringLiteral("\n错误描述：") + e.description(),
                           Messages::appTitle(), MsgIcon::Information);
        });
}

// Reloads the tax settings for the chosen office, with an empty code if none is chosen.
// currentRate looks its rates up in the same taxes object, so it must run after this.
void NewReceiptChoices::Combo6_Click()
{
    runGuarded([this] {
        const QString office =
            m_officeChoice->currentIndex() < 0 ? QString() : m_officeChoice->currentData().toString(); // the code as item data
        taxes.收费项目设置刷新(Db::shared(), office);
    });
}

// More than a lookup: the rate found is also left in taxes.ItemTaxRate, where it stays until the
// next call.
Decimal NewReceiptChoices::currentRate(const QString& code)
{
    taxes.ItemTaxRate = taxes.查找当前税率(code);
    return taxes.ItemTaxRate;
}

bool NewReceiptChoices::typeChosen() const
{
    return m_typeChoice->currentIndex() >= 0;
}

QString NewReceiptChoices::typeText() const
{
    return m_typeChoice->currentText();
}

QString NewReceiptChoices::chosenBook() const
{
    return bookOf(m_bookChoice);
}

// --- books and numbers ----------------------------------------------------------

void NewReceiptChoices::Combo4_Click()
{
    // A negative kind means that no type is chosen; the book, number and line limit are then left
    // as they are.
    const int kind = kindOf(m_typeChoice);
    if (kind < 0) return;
    runGuarded([&] {
        if (kind < 2) {
            // Number and sheet id are dropped before the database is asked, so a failed query
            // can't leave a sheet of the former type selected.
            m_numberBox->clear();
            m_newSheetId = 0;
            m_lineLimit = typeLineLimit(Db::shared(), m_types.value(m_typeChoice->currentIndex()));
            fillBooks(m_bookChoice, m_types.value(m_typeChoice->currentIndex()).code, collection::BookTypeCheck::Restricted);
        } else {
            // For kinds from 2 up the number is given only at printing. One fixed entry stands in
            // for the book, the number box shows the same text, no sheet is held, and the receipt
            // takes at most 12 lines.
            m_bookChoice->clear();
            m_bookChoice->addItem(S(kNumberedWhenPrinted), S(kNumberedWhenPrinted));
            m_bookChoice->setCurrentIndex(0);
            m_sheetList->clear();
            m_numberBox->setText(S(kNumberedWhenPrinted));
            m_newSheetId = 0;
            m_lineLimit = 12;
        }
    }, tellHandlerError);
}

void NewReceiptChoices::Combo1_Click()
{
    // The old sheet goes first, because it belongs to the book just left. If no sheets get listed
    // for the new book, the number stays empty and the id 0.
    m_numberBox->clear();
    m_newSheetId = 0;
    if (chosenBook() == S(kNumberedWhenPrinted)) {
        m_sheetList->clear();
        return;
    }
    if (fillSheets(m_sheetList, chosenBook(), tellDescription)) {
        // The first sheet listed is proposed at once, through the same handler as a click.
        m_sheetList->setCurrentRow(0);
        List1_Click();
    }
}

void NewReceiptChoices::List1_Click()
{
    // Number and id are set together from one item, so the receipt shown and the sheet stored
    // can't differ. With no current item both stay unchanged.
    if (!m_sheetList->currentItem()) return;
    m_numberBox->setText(sheetNumberOf(m_sheetList->currentItem()));
    m_newSheetId = m_sheetList->currentItem()->data(Qt::UserRole).toLongLong();
    m_sheetList->hide();
}

void NewReceiptChoices::List2_Click()
{
    if (!m_drawerList->currentItem()) return;
    m_drawerBox->setText(m_drawerList->currentItem()->data(Qt::UserRole).toString());
    m_drawerList->hide();
}

void NewReceiptChoices::Command2_Click()
{
    // The box's geometry is relative to its parent, so the parent maps it to the screen, which is
    // also the parent of the list. The list opens just under the number box, and a second click on
    // the button closes it.
    m_sheetList->move(m_numberBox->parentWidget()->mapTo(m_screen, m_numberBox->geometry().bottomLeft()));
    m_sheetList->setVisible(!m_sheetList->isVisible());
    m_sheetList->raise();
    if (m_sheetList->isVisible()) m_sheetList->setFocus();
}

void NewReceiptChoices::Command5_Click()
{
    // This list opens upwards from the strip. If the strip's top is at 600 and the list is 160
    // high, its top goes to 600 - 159 = 441, and its last pixel row meets the strip.
    m_drawerList->move(m_drawerBox->parentWidget()->mapTo(m_screen, QPoint(m_drawerBox->x(), 0)) - QPoint(0, m_drawerList->height() - 1));
    m_drawerList->setVisible(!m_drawerList->isVisible());
    m_drawerList->raise();
    if (m_drawerList->isVisible()) m_drawerList->setFocus();
}

// Unlike the button, this always opens the list, even if it is already showing, and gives it the
// focus.
void NewReceiptChoices::openSheetList()
{
    m_sheetList->move(m_numberBox->parentWidget()->mapTo(m_screen, m_numberBox->geometry().bottomLeft()));
    m_sheetList->show();
    m_sheetList->raise();
    m_sheetList->setFocus();
}

void NewReceiptChoices::printModeChanged(bool printless)
{
    m_sheetList->hide();
    // Only switching to no printing changes anything here: the book and the number pick become
    // usable. Switching back leaves them as they are.
    if (printless) {
        m_bookChoice->setEnabled(true);
        m_numberPick->setEnabled(true);
    }
}

// --- the boxes ----------------------------------------------------------------------

void NewReceiptChoices::clear()
{
    // Empties the payer's details and the remark. Type, book, number and drawer are kept.
    for (QLineEdit* t : {m_payerBox, m_addressBox, m_accountBox, m_taxNoBox, m_remarkBox}) t->clear();
}

void NewReceiptChoices::hidePopups()
{
    m_sheetList->hide();
    m_drawerList->hide();
}

void NewReceiptChoices::takeOldReceipt(const OldReceipt& old)
{
    // If no old receipt was found, the boxes keep what they have. Otherwise the payer's details
    // and the remark are copied, but not the drawer, who is chosen for the new receipt.
    if (!old.found) return;
    m_payerBox->setText(old.payer);
    m_addressBox->setText(old.address);
    m_accountBox->setText(old.account);
    m_taxNoBox->setText(old.taxNo);
    m_remarkBox->setText(old.remark);
}

// --- the receipt on the panel -------------------------------------------------------

void NewReceiptChoices::fillRecord(NewReceipt& r) const
{
    r.type = m_typeChoice->currentText();
    r.book = chosenBook();
    r.number = m_numberBox->text();
    r.payer = m_payerBox->text();
    r.drawer = m_drawerBox->text();
    r.address = m_addressBox->text();
    r.account = m_accountBox->text();
    r.taxNo = m_taxNoBox->text();
    r.remark = m_remarkBox->text();
    // The sheet id goes along with the visible number; showRecord needs both to bring the same
    // sheet back.
    r.sheetId = m_newSheetId;
}

// The type and book are chosen as a click chooses them (the book's sheets listed),
// then the stored number and sheet replace the one the book proposes.
void NewReceiptChoices::showRecord(const NewReceipt& r)
{
    // A type no longer in the list leaves type and book as they are, while the stored number and
    // the other boxes are still filled in.
    const int t = m_typeChoice->findText(r.type);
    if (t >= 0) {
        m_typeChoice->setCurrentIndex(t);
        Combo4_Click();
        if (!r.book.isEmpty()) {
            const int b = m_bookChoice->findText(r.book);
            if (b >= 0) {
                m_bookChoice->setCurrentIndex(b);
                Combo1_Click();
            }
        }
    }
    // Has to come after the two handlers, since both clear the number and Combo1_Click may propose
    // the book's first sheet. If that is 107 and the record holds 105, the box shows 107 for a
    // moment and 105 from here on.
    m_numberBox->setText(r.number);
    m_newSheetId = r.sheetId;
    m_payerBox->setText(r.payer);
    m_addressBox->setText(r.address);
    m_accountBox->setText(r.account);
    m_taxNoBox->setText(r.taxNo);
    m_remarkBox->setText(r.remark);
}

// Type and book stay for the next receipt, only the sheet is released. A type with numbered sheets
// starts with an empty number, the others with the text for numbering at printing.
void NewReceiptChoices::startNew()
{
    m_numberBox->setText(kindOf(m_typeChoice) == KindReceipt ? QString() : S(kNumberedWhenPrinted));
    m_newSheetId = 0;
}

void NewReceiptChoices::chooseTypeNamed(const QString& text)
{
    // The choice is removed first, so an empty or unknown name ends with no type chosen and
    // typeChosen() false. In that case Combo4_Click doesn't run, and book and number stay as they
    // were.
    m_typeChoice->setCurrentIndex(-1);
    const int chosen = text.isEmpty() ? -1 : m_typeChoice->findText(text);
    if (chosen >= 0) {
        m_typeChoice->setCurrentIndex(chosen);
        Combo4_Click();
    }
}

QString NewReceiptChoices::officeCode() const
{
    // With no office chosen, currentData() is an invalid variant, which turns into an empty
    // string.
    return m_officeChoice->currentData().toString();
}

QString NewReceiptChoices::officeName() const
{
    // The name is read from its own role, because the visible text comes from
    // ExchangeOffice::text() and need not be the bare name.
    return m_officeChoice->currentData(CodedCombo::NameRole).toString();
}
