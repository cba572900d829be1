/*
 * Collects the conditions of a receipt search and turns them into a SearchRequest when request()
 * is called. The panel runs no search and does not hide itself on a button press: its buttons are
 * passed on as signals for the owner to act on. Types come in through setTypes(), dates through
 * setDates(), and a contract chosen elsewhere through setPickedContract(). The index of a radio
 * button is also the index of its text box, and request() relies on that pairing.
 */
#include "invoicing/internalsearchpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/controls.h"
#include "common/fields.h"
#include "common/text.h"

using namespace invoicing::internalexchange;

InternalSearchPanel::InternalSearchPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture2"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();
    auto* p2 = new QGridLayout(this);
    p2->addWidget(namedLabel(this, S("票据检索"), QStringLiteral("Label1"), 20), 0, 0, 1, 2);
    // Image3: the close mark, as "取消" does.
    QPushButton* closeMark = namedButton(this, QStringLiteral("×"), QStringLiteral("Image3"));
    closeMark->setFixedWidth(28);
    p2->addWidget(closeMark, 0, 2, Qt::AlignRight);
    types = namedComboBox(this, S("Combo1"));
    p2->addWidget(namedLabel(this, S("票据类型"), QStringLiteral("Label1"), 21), 1, 0);
    p2->addWidget(types, 1, 1, 1, 2);
    from = new DateBox(this, S("DTPicker1"));
    to = new DateBox(this, S("DTPicker2"));
    from->setAlwaysDated(true);
    to->setAlwaysDated(true);
    p2->addWidget(namedLabel(this, S("日期范围"), QStringLiteral("Label1"), 0), 2, 0);
    p2->addWidget(from, 2, 1, 1, 2);
    p2->addWidget(namedLabel(this, S("至"), QStringLiteral("Label1"), 22), 3, 0);
    p2->addWidget(to, 3, 1, 1, 2);
    p2->addWidget(namedLabel(this, S("以下选项非必选项"), QStringLiteral("Label1"), 6), 4, 0, 1, 3);
    carMode = namedComboBox(this, S("Combo4"));
    carMode->addItems({S("按车牌号"), S("按车主姓名")});
    // No mode is preselected, so currentText() is empty until the operator chooses one.
    carMode->setCurrentIndex(-1);
    pickPayer = new QToolButton(this);
    pickPayer->setObjectName(S("Command10"));
    pickPayer->setText(QStringLiteral("…"));
    // Each option: its caption, then the label and box (or boxes) of what it searches by.
    const struct {
        // The order of these entries fixes the meaning of options[i] and texts[i]; request() tests
        // the same indexes, so both must change together.
        const char* option;
        const char* boxLabel;
        int labelIndex;
    } optionTexts[] = {{"按票据台头查询（可模糊查询）", "付款人", 2},
                   {"按客户查询", "业户", 23},
                   {"按车主查询", "选项", 24},
                   {"按车位产权人查询（可模糊查询）", "产权人", 25}};
    // r is the next free grid row. Options 0 and 1 take rows 5 to 8, option 2 takes 9 to 11
    // because its combo box and text box are stacked, option 3 takes 12 and 13, and the buttons
    // land on row 14.
    int r = 5;
    for (int i = 0; i < 4; ++i) {
        options[i] = new QRadioButton(S(optionTexts[i].option), this);
        options[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        texts[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        p2->addWidget(options[i], r++, 0, 1, 3);
        p2->addWidget(namedLabel(this, S(optionTexts[i].boxLabel), QStringLiteral("Label1"), optionTexts[i].labelIndex), r, 0);
        if (i == 1) {
            // Typing is barred because the search uses m_chosenContract, which typed text would
            // not change.
            texts[i]->setReadOnly(true);
            p2->addWidget(texts[i], r, 1);
            p2->addWidget(pickPayer, r, 2);
        } else if (i == 2) {
            p2->addWidget(carMode, r, 1, 1, 2);
            p2->addWidget(texts[i], ++r, 1, 1, 2);
        } else {
            p2->addWidget(texts[i], r, 1, 1, 2);
        }
        ++r;
    }
    search = namedButton(this, S("检索"), S("Command1"));
    cancel = namedButton(this, S("取消"), S("Command11"));
    p2->addWidget(search, r, 1);
    p2->addWidget(cancel, r, 2);
    // Going through the cancel button makes both ways of closing emit the same cancelClicked
    // signal.
    connect(closeMark, &QPushButton::clicked, cancel, &QPushButton::click);
    connect(search, &QPushButton::clicked, this, &InternalSearchPanel::searchClicked);
    connect(cancel, &QPushButton::clicked, this, &InternalSearchPanel::cancelClicked);
    connect(pickPayer, &QToolButton::clicked, this, &InternalSearchPanel::pickPayerClicked);
}

void InternalSearchPanel::setDates(const QDate& fromDate, const QDate& toDate)
{
    from->setDate(fromDate);
    to->setDate(toDate);
}

void InternalSearchPanel::clearPayerText()
{
    texts[0]->clear();
}

void InternalSearchPanel::setTypes(const QList<exchange::TypeEntry>& list)
{
    // Kept in the order of the combo box, so that request() can get from an index back to the
    // type's code; the item data holds the kind instead.
    m_types = list;
    // Items are appended, so the index mapping in request() needs the combo box to be empty when
    // this is called.
    types->addItem(S("全部类型"));
    for (const exchange::TypeEntry& t : list) types->addItem(t.text, t.kind);
    types->setCurrentIndex(0);
}

void InternalSearchPanel::reset()
{
    for (int i = 0; i < 4; ++i) {
        // An auto-exclusive radio button that is checked cannot be unchecked by itself.
        // Exclusivity is lifted for the change and restored after it, which leaves the group with
        // nothing selected.
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(false);
        options[i]->setAutoExclusive(true);
        texts[i]->clear();
    }
    m_chosenContract.clear();
}

void InternalSearchPanel::setPickedContract(const QString& text, const QString& contract)
{
    texts[1]->setText(text);
    // The text is for display; this number is what request() searches by.
    m_chosenContract = contract;
}

SearchRequest InternalSearchPanel::request(const QString& department) const
{
    SearchRequest r;
    r.department = department;
    r.from = from->date();
    r.to = to->date();
    // Index 0 stands for all types and leaves typeCode at its default. Index 3 reads m_types at 2,
    // since the first combo entry has no counterpart there.
    if (types->currentIndex() > 0) r.typeCode = m_types.value(types->currentIndex() - 1).code;
    // The buttons exclude one another, so at most one branch applies. With none checked, option
    // and text keep the defaults of SearchRequest.
    if (options[0]->isChecked()) {
        r.option = PayerOption::Payer;
        r.text = texts[0]->text();
    } else if (options[1]->isChecked()) {
        r.option = PayerOption::Contract;
        // Empty when the option is checked but no contract has been picked since reset().
        r.text = m_chosenContract;
    } else if (options[2]->isChecked()) {
        r.option = PayerOption::Car;
        r.carMode = carMode->currentText();
        r.text = texts[2]->text();
    } else if (options[3]->isChecked()) {
        r.option = PayerOption::Space;
        r.text = texts[3]->text();
    }
    return r;
}
