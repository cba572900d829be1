/*
 * Builds and drives one fee period's form in one of two shapes fixed at construction: an editor
 * with date boxes and combos, or a display of plain line edits. Only one shape's date, unit and
 * surcharge widgets exist, so shared code tests the pointers or m_readOnly first. A period record
 * goes in through showPeriod and is read back from the widgets by input. In the editor, switch
 * changes pass through input and feestandard::editorSwitches to enable the right frame; the
 * display has no signals connected and sets its frames while filling. m_loading marks a fill or
 * clear in progress.
 */
#include "receivables/feeperiodpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/session.h"
#include "receivables/feestandardrules.h"

namespace feestandard = receivables::feestandard;

namespace {

QLineEdit* plainText(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

} // namespace

// The defaults are ticked before any signal is connected, so no handler runs on a half-prepared
// panel. The editor's first frame state therefore comes from the explicit applySwitches at the
// end.
FeePeriodPanel::FeePeriodPanel(Mode mode, QWidget* parent) : QWidget(parent), m_readOnly(mode == ReadOnly)
{
    setObjectName(QStringLiteral("Frame2(0)"));
    build();
    m_fixed->setChecked(true);
    m_meter->setChecked(true);
    if (m_readOnly) {
        // Shown, never typed in: the switches follow the period, not the mouse.
        for (QAbstractButton* b :
             std::initializer_list<QAbstractButton*>{m_fixed, m_usage, m_meter, m_area, m_quantity, m_byDay, m_quantityIsDays}) {
            b->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Without focus the space key cannot flip a switch either; the mouse attribute alone
            // would leave the keyboard working.
            b->setFocusPolicy(Qt::NoFocus);
        }
        // Covers the number boxes too, since they are line edits. The display has no combos or
        // date boxes, so this reaches every box that could be typed in.
        for (QLineEdit* e : findChildren<QLineEdit*>()) e->setReadOnly(true);
        // The connections below use m_unit, m_areaPrice and m_startBox, which are null in the
        // display.
        return;
    }
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m_fixed, m_usage, m_meter, m_area, m_quantity, m_quantityIsDays})
        connect(b, &QAbstractButton::toggled, this, [this] { applySwitches(); });
    // By-day charging changes only the caption of the rent-free box, not which frame is open, so
    // it is kept out of the applySwitches list.
    connect(m_byDay, &QCheckBox::toggled, this, [this](bool on) { m_rentFreeLabel->setText(feestandard::rentFreeLabel(on)); });
    enterMovesFocus({m_unit});
    // textEdited is emitted for the user's typing but not for setText, so filling the price from a
    // record or tier never calls the screen back.
    connect(m_areaPrice, &QLineEdit::textEdited, this, [this] {
        if (onAreaPriceEdited) onAreaPriceEdited();
    });
    connect(m_startBox, &DateBox::dateChanged, this, [this](const QDate& d) {
        // An invalid date gives an empty month, so emptying the start date also empties this box.
        // During a fill the m_loading test keeps the record's own notice month from being
        // replaced.
        if (m_noticeMonthFollowsStart && !m_loading) m_terms[7]->setText(feestandard::noticeStartMonth(d));
    });
    applySwitches();
}

// Creates every widget for the current mode and leaves the other mode's pointers null. Object
// names are the same in both modes where a widget has a counterpart, such as Text4(0) for the date
// box and for the plain text. Widgets are made without a parent and get one when their layout is
// installed.
void FeePeriodPanel::build()
{
    // Period and method
    auto* frame3 = new QGroupBox(m_readOnly ? QStringLiteral("收费方式设置") : QStringLiteral("时段与收费方式设置"));
    frame3->setObjectName(QStringLiteral("Frame3"));
    QWidget* start = nullptr;
    QWidget* end = nullptr;
    if (m_readOnly) {
        start = m_startText = plainText(QStringLiteral("Text4(0)"));
        end = m_endText = plainText(QStringLiteral("Text4(1)"));
    } else {
        m_startBox = new DateBox(nullptr, QStringLiteral("Text4(0)"), QStringLiteral("Command3(0)"));
        m_endBox = new DateBox(nullptr, QStringLiteral("Text4(1)"), QStringLiteral("Command3(1)"));
        start = m_startBox;
        end = m_endBox;
    }
    // Radio buttons exclude each other within one parent widget. These two sit in Frame3 and the
    // three quantity methods in m_usageFrame, which gives two independent choices; moving a button
    // to another frame would break its group.
    m_fixed = new QRadioButton(QStringLiteral("根据固定价格收费"));
    m_fixed->setObjectName(QStringLiteral("Option1(0)"));
    m_usage = new QRadioButton(QStringLiteral("根据使用数量收费"));
    m_usage->setObjectName(QStringLiteral("Option1(1)"));
    auto* f3 = new QGridLayout(frame3);
    f3->setContentsMargins(4, 2, 4, 2);
    f3->setVerticalSpacing(2);
    m_datesRow = new QHBoxLayout;
    // The caption's buddy has to be the inner edit when a date box is used, while the layout takes
    // the whole date box.
    m_datesRow->addWidget(
        buddyCaption(m_readOnly ? QStringLiteral("时段  从") : QStringLiteral("从"), m_startBox ? m_startBox->edit() : start));
    m_datesRow->addWidget(start);
    m_datesRow->addWidget(buddyCaption(QStringLiteral("至"), m_endBox ? m_endBox->edit() : end));
    m_datesRow->addWidget(end);
    m_datesRow->addStretch(1);
    m_methodRow = new QHBoxLayout;
    m_methodRow->addWidget(m_fixed);
    m_methodRow->addWidget(m_usage);
    m_methodRow->addStretch(1);
    f3->addLayout(m_datesRow, 0, 0);
    f3->addLayout(m_methodRow, 1, 0);

    // Fixed price
    m_fixedFrame = new QGroupBox(QStringLiteral("根据固定价格收费"));
    m_fixedFrame->setObjectName(QStringLiteral("Frame2(2)"));
    m_fixedAmount = new NumberBox(NumberKeyFilter::Decimal, nullptr, QStringLiteral("Text1(0)"));
    m_byDay = new QCheckBox(QStringLiteral("按天计费"));
    m_byDay->setObjectName(QStringLiteral("Check2"));
    m_fixedRemark = plainText(QStringLiteral("Text1(1)"));
    auto* ff = new QGridLayout(m_fixedFrame);
    ff->setContentsMargins(4, 2, 4, 2);
    ff->setVerticalSpacing(2);
    ff->addWidget(buddyCaption(QStringLiteral("收费标准"), m_fixedAmount), 0, 0);
    ff->addWidget(m_fixedAmount, 0, 1);
    ff->addWidget(m_byDay, 1, 0, 1, 2);
    // Rows 2 and 3 stay empty in the display. Code that uses m_areaPrice or m_areaRule must be
    // editor-only or test for null.
    if (!m_readOnly) {
        m_areaPrice = new NumberBox(NumberKeyFilter::Decimal, nullptr, QStringLiteral("Text8"));
        m_areaRule = new QCheckBox(QStringLiteral("按单价×建筑面积×365/12"));
        m_areaRule->setObjectName(QStringLiteral("Check4"));
        ff->addWidget(m_areaRule, 2, 0, 1, 2);
        ff->addWidget(buddyCaption(QStringLiteral("单价"), m_areaPrice), 3, 0);
        ff->addWidget(m_areaPrice, 3, 1);
    }
    ff->addWidget(buddyCaption(QStringLiteral("说明"), m_fixedRemark), 4, 0);
    ff->addWidget(m_fixedRemark, 4, 1);

    // By quantity
    m_usageFrame = new QGroupBox(QStringLiteral("根据使用数量收费"));
    m_usageFrame->setObjectName(QStringLiteral("Frame2(1)"));
    m_meter = new QRadioButton(QStringLiteral("按抄见数×单价"));
    m_meter->setObjectName(QStringLiteral("Option2"));
    m_area = new QRadioButton(QStringLiteral("单价×租赁面积×数量"));
    m_area->setObjectName(QStringLiteral("Option3"));
    m_quantity = new QRadioButton(QStringLiteral("单价×实际发生数"));
    m_quantity->setObjectName(QStringLiteral("Option4"));
    m_quantityIsDays = new QCheckBox(QStringLiteral("数量为租赁天数"));
    m_quantityIsDays->setObjectName(QStringLiteral("Check1"));
    m_unitPrice = new NumberBox(NumberKeyFilter::Decimal, nullptr, QStringLiteral("Text3(0)"));
    m_usageRemark = plainText(QStringLiteral("Text3(1)"));
    m_surchargeRate = new NumberBox(NumberKeyFilter::Decimal, nullptr, QStringLiteral("Text3(2)"));
    QWidget* unit = nullptr;
    QWidget* surcharge = nullptr;
    if (m_readOnly) {
        unit = m_unitText = plainText(QStringLiteral("Combo1"));
        surcharge = m_surchargeText = plainText(QStringLiteral("Combo2"));
    } else {
        m_unit = new QComboBox;
        m_unit->setObjectName(QStringLiteral("Combo1"));
        m_unit->setEditable(true);
        // The installation's units of measure, as loaded at start, in their stored order.
        for (const QString& u : AppContext::current().MeasureUnits) m_unit->addItem(u.trimmed());
        // A combo box makes the first item added to it current, so the selection is dropped again
        // to start with no unit.
        m_unit->setCurrentIndex(-1);
        m_surcharge = new CodedCombo(nullptr, QStringLiteral("Combo2"));
        m_surcharge->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_surcharge->setMinimumContentsLength(6);
        unit = m_unit;
        surcharge = m_surcharge;
    }
    auto* uf = new QGridLayout(m_usageFrame);
    uf->setContentsMargins(4, 2, 4, 2);
    uf->setVerticalSpacing(2);
    uf->addWidget(m_meter, 0, 0, 1, 2);
    uf->addWidget(m_area, 0, 2, 1, 2);
    uf->addWidget(m_quantity, 1, 0, 1, 2);
    uf->addWidget(m_quantityIsDays, 1, 2, 1, 2);
    uf->addWidget(buddyCaption(QStringLiteral("单价"), m_unitPrice), 2, 0);
    uf->addWidget(m_unitPrice, 2, 1);
    uf->addWidget(buddyCaption(QStringLiteral("单位"), unit), 2, 2);
    uf->addWidget(unit, 2, 3);
    uf->addWidget(buddyCaption(QStringLiteral("附加费项目"), surcharge), 3, 0);
    uf->addWidget(surcharge, 3, 1);
    uf->addWidget(buddyCaption(QStringLiteral("费率(%)"), m_surchargeRate), 3, 2);
    uf->addWidget(m_surchargeRate, 3, 3);
    uf->addWidget(buddyCaption(QStringLiteral("说明"), m_usageRemark), 4, 0);
    uf->addWidget(m_usageRemark, 4, 1, 1, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{m_unitPrice, unit, surcharge, m_surchargeRate}) w->setMinimumWidth(60);

    // Other terms: the editor's eight; read only, the five a browser reads (the
    // rent-free days first).
    auto* frame5 = new QGroupBox(QStringLiteral("其它设置"));
    frame5->setObjectName(QStringLiteral("Frame5"));
    // The position in these lists is the index into m_terms, and input, showEditable, showReadOnly
    // and showRentFree all rely on it. Slot 0 differs by mode: rent-free months in the editor,
    // rent-free days in the display. The editor keeps its days in slot 5.
    const char* editLabels[] = {"减免月份", "计费间隔(月)", "计费日期", "账期(天)", "滞纳金(‰)", "减免天数", "打印月份数", "打印起始月份"};
    const char* readLabels[] = {"减免天数", "计费间隔(月)", "计费日期(日)", "账期(天)", "滞纳金(‰)"};
    m_termCount = m_readOnly ? 5 : 8;
    auto* f5 = new QGridLayout(frame5);
    f5->setContentsMargins(4, 2, 4, 2);
    f5->setVerticalSpacing(2);
    // Limits the characters of the two rent-free lists, not their shape: "1,2" passes, and so do
    // "1,,2" and an empty box.
    const auto commaList = m_readOnly ? nullptr : new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this);
    for (int i = 0; i < m_termCount; ++i) {
        m_terms[i] = plainText(QStringLiteral("Text5(%1)").arg(i));
        auto* label = buddyCaption(QString::fromUtf8(m_readOnly ? readLabels[i] : editLabels[i]), m_terms[i]);
        // The first caption is kept because its text changes later with the charging method.
        if (i == 0) {
            m_rentFreeLabel = label;
            label->setObjectName(QStringLiteral("labSetup(5)"));
        }
        if (commaList && (i == 0 || i == 5)) m_terms[i]->setValidator(commaList);
        // Four caption and box pairs to a row: i = 5 gives row 1, with the caption in column 2 and
        // the box in column 3. The eight terms fill rows 0 and 1, the check boxes take row 2 and
        // the hint row 3.
        f5->addWidget(label, i / 4, (i % 4) * 2);
        f5->addWidget(m_terms[i], i / 4, (i % 4) * 2 + 1);
    }
    QLabel* hint = nullptr;
    if (m_readOnly) {
        hint = new QLabel(QStringLiteral("如果计费日期是月底的话，请输入一个>28的数值"));
        hint->setObjectName(QStringLiteral("Label1(4)"));
    } else {
        m_firstMonth = new QCheckBox(QStringLiteral("首月独立生成"));
        m_firstMonth->setObjectName(QStringLiteral("Check3"));
        m_annual = new QCheckBox(QStringLiteral("允许人工处理年营业额提成"));
        m_annual->setObjectName(QStringLiteral("Check7"));
        f5->addWidget(m_firstMonth, 2, 0, 1, 2);
        f5->addWidget(m_annual, 2, 2, 1, 3);
        hint = new QLabel(
            QStringLiteral("1、如果采用按自然月份计费，在计费日期中输入“1”；2、减免月份之间、减免天数之间用“,”隔开，整月减免天数输入0。"));
        hint->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    }
    hint->setWordWrap(true);
    f5->addWidget(hint, 3, 0, 1, 8);

    auto* methods = new QHBoxLayout;
    methods->addWidget(m_fixedFrame, 1);
    methods->addWidget(m_usageFrame, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(frame3);
    l->addLayout(methods);
    l->addWidget(frame5);
}

// The list is stored in both modes because the display has no combo and searches it when a period
// is shown. There it must be set before showPeriod; setting it later does not refresh the text
// already on screen.
void FeePeriodPanel::setSurchargeItems(const QList<std::pair<QString, QString>>& items)
{
    m_surchargeItems = items;
    if (!m_surcharge) return;
    m_surcharge->clear();
    // The entry with the empty code must stay at index 0, which showEditable selects for a period
    // without a surcharge. Its visible text is then replaced by "无".
    m_surcharge->addCoded(QString(), QString());
    m_surcharge->setItemText(0, QStringLiteral("无"));
    for (const auto& [code, name] : items) m_surcharge->addCoded(code, name);
    // Refilling drops any earlier choice. Index -1 means nothing chosen yet, which is different
    // from the explicit "无" at index 0.
    m_surcharge->setCurrentIndex(-1);
}

// Blanks texts and combo selections only; check boxes such as by-day or first-month keep their
// ticks, as the radio buttons do.
void FeePeriodPanel::clear()
{
    m_loading = true;
    // An editable combo has a line edit of its own that this search also finds. It is skipped
    // here, and the combos are reset below together with their index.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget())) e->clear();
    if (m_surcharge) m_surcharge->setCurrentIndex(-1);
    if (m_unit) {
        m_unit->setCurrentIndex(-1);
        m_unit->setEditText(QString());
    }
    m_loading = false;
}

// Switching a radio button emits toggled for the button going off as well as the one going on, so
// this runs more than once per click. That does no harm, as it recomputes everything from the
// current state. The receivables flag of the result concerns nothing on this panel.
void FeePeriodPanel::applySwitches()
{
    const contracts::PeriodInput in = input();
    const feestandard::EditorSwitches s = feestandard::editorSwitches(in.usageBased, in.usage, in.quantityIsDays);
    m_fixedFrame->setEnabled(s.fixedFrame);
    m_usageFrame->setEnabled(s.usageFrame);
    m_quantityIsDays->setEnabled(s.quantityIsDaysEnabled);
}

// Gives the text exactly as it stands in the box, where input gives a date.
QString FeePeriodPanel::startText() const
{
    return m_startBox ? m_startBox->edit()->text() : m_startText->text();
}

QString FeePeriodPanel::endText() const
{
    return m_endBox ? m_endBox->edit()->text() : m_endText->text();
}

// Does nothing unless the rule is ticked, and the display has no such box. `leaseArea` must be
// callable when it is ticked. By the 365/12 rule a price of 2 and an area of 120 come to 2 × 120 ×
// 365 / 12 = 7300, which overwrites whatever the fixed amount held.
void FeePeriodPanel::applyAreaRule(const std::function<Decimal()>& leaseArea, int places)
{
    if (!m_areaRule || !m_areaRule->isChecked()) return;
    const Decimal area = leaseArea();
    // The typed price read as the save reads it (blank or no number: 0; beyond the range:
    // the overflow refusal).
    const Decimal price = Decimal::fromText(input().fixedUnitPrice);
    m_fixedAmount->setDecimal(contracts::monthlyAmountFromAreaPrice(area, price, places), places);
}

void FeePeriodPanel::focusStart()
{
    if (m_startBox) m_startBox->edit()->setFocus();
}

void FeePeriodPanel::focusAmount(bool usageBased)
{
    (usageBased ? m_unitPrice : m_fixedAmount)->setFocus();
}

void FeePeriodPanel::showRentFree(const QString& months, const QString& days)
{
    // Needed because the display has no slot 5, and its slot 0 holds days, not months.
    if (m_readOnly) return;
    m_terms[0]->setText(months);
    m_terms[5]->setText(days);
}

// Reads all boxes whatever method is chosen, including those in the disabled frame. A caller must
// look at usageBased, and then usage, to know which amounts count: a fixed-price period can still
// carry a unit price left in the other frame.
contracts::PeriodInput FeePeriodPanel::input() const
{
    contracts::PeriodInput in;
    // The display's dates are parsed with the same pattern showReadOnly writes; an empty text
    // gives an invalid date.
    in.start = m_startBox ? m_startBox->date() : QDate::fromString(m_startText->text(), QStringLiteral("yyyy-MM-dd"));
    in.end = m_endBox ? m_endBox->date() : QDate::fromString(m_endText->text(), QStringLiteral("yyyy-MM-dd"));
    in.usageBased = m_usage->isChecked();
    in.usage = m_meter->isChecked()      ? contracts::PeriodInput::Meter
               : m_area->isChecked()     ? contracts::PeriodInput::AreaQuantity
               : m_quantity->isChecked() ? contracts::PeriodInput::Quantity
                                         : contracts::PeriodInput::NoUsage;
    // The tick is reported even while the box is disabled, so it has meaning only together with
    // AreaQuantity.
    in.quantityIsDays = m_quantityIsDays->isChecked();
    in.byDay = m_byDay->isChecked();
    in.fixedAmount = m_fixedAmount->text();
    in.fixedUnitPrice = m_areaPrice ? m_areaPrice->text() : QString();
    in.fixedRemark = m_fixedRemark->text();
    in.unitPrice = m_unitPrice->text();
    in.unit = m_unit ? m_unit->currentText() : m_unitText->text();
    in.usageRemark = m_usageRemark->text();
    // The display shows code and name joined in one text that is not split again, so there both
    // stay at their defaults.
    if (m_surcharge) {
        in.surchargeCode = m_surcharge->code();
        in.surchargeName = m_surcharge->name();
    }
    in.surchargeRate = m_surchargeRate->text();
    // The display returns early with its five terms; rent-free months, the notice terms and the
    // two check boxes keep the record's defaults.
    if (m_readOnly) {
        in.rentFreeDays = m_terms[0]->text();
        in.interval = m_terms[1]->text();
        in.billingDay = m_terms[2]->text();
        in.paymentTerm = m_terms[3]->text();
        in.lateFeeRate = m_terms[4]->text();
        return in;
    }
    in.rentFreeMonths = m_terms[0]->text();
    in.interval = m_terms[1]->text();
    in.billingDay = m_terms[2]->text();
    in.paymentTerm = m_terms[3]->text();
    in.lateFeeRate = m_terms[4]->text();
    in.rentFreeDays = m_terms[5]->text();
    in.noticeMonths = m_terms[6]->text();
    in.noticeStartMonth = m_terms[7]->text();
    in.firstMonthSeparate = m_firstMonth->isChecked();
    in.annualCommission = m_annual->isChecked();
    return in;
}

void FeePeriodPanel::showPeriod(const contracts::PeriodInput& in)
{
    if (m_readOnly)
        showReadOnly(in);
    else
        showEditable(in);
}

// Writes only the boxes of the record's own method. The other method's boxes keep their contents,
// so call clear first when nothing of an earlier period may remain.
void FeePeriodPanel::showEditable(const contracts::PeriodInput& in)
{
    m_loading = true;
    m_startBox->setDate(in.start);
    m_endBox->setDate(in.end);
    if (!in.usageBased) {
        m_fixed->setChecked(true);
        m_fixedAmount->setText(in.fixedAmount);
        m_areaPrice->setText(in.fixedUnitPrice);
        m_fixedRemark->setText(in.fixedRemark);
        m_byDay->setChecked(in.byDay);
    } else {
        m_usage->setChecked(true);
        if (in.usage == contracts::PeriodInput::Meter) m_meter->setChecked(true);
        if (in.usage == contracts::PeriodInput::AreaQuantity) {
            m_area->setChecked(true);
            // Set only for the one method that uses it; other methods leave the tick as it was.
            m_quantityIsDays->setChecked(in.quantityIsDays);
        }
        if (in.usage == contracts::PeriodInput::Quantity) m_quantity->setChecked(true);
        m_unitPrice->setText(in.unitPrice);
        m_usageRemark->setText(in.usageRemark);
        m_unit->setEditText(in.unit);
        if (in.surchargeCode.isEmpty())
            m_surcharge->setCurrentIndex(0);
        else
            m_surcharge->setCode(in.surchargeCode);
        // A rate without a surcharge item is not shown, even if the record holds one.
        m_surchargeRate->setText(in.surchargeCode.isEmpty() ? QString() : in.surchargeRate);
    }
    // Same order as the editor's captions in build.
    const QString terms[8] = {in.rentFreeMonths, in.interval,     in.billingDay,   in.paymentTerm,
                              in.lateFeeRate,    in.rentFreeDays, in.noticeMonths, in.noticeStartMonth};
    for (int i = 0; i < 8; ++i) m_terms[i]->setText(terms[i]);
    m_firstMonth->setChecked(in.firstMonthSeparate);
    m_annual->setChecked(in.annualCommission);
    // Set directly because toggled fires only when the tick changes, and a record with the same
    // by-day value changes nothing.
    m_rentFreeLabel->setText(feestandard::rentFreeLabel(m_byDay->isChecked()));
    m_loading = false;
    // Toggles during the fill may already have run this on partly filled boxes; the last call
    // settles the frames on the finished state.
    applySwitches();
}

// Blanks the boxes of both methods first, unlike the editable fill, so going from one period to
// the next never mixes their amounts.
void FeePeriodPanel::showReadOnly(const contracts::PeriodInput& in)
{
    m_loading = true;
    // An invalid date turns into an empty text.
    m_startText->setText(in.start.toString(QStringLiteral("yyyy-MM-dd")));
    m_endText->setText(in.end.toString(QStringLiteral("yyyy-MM-dd")));
    m_fixedAmount->clear();
    m_fixedRemark->clear();
    m_unitPrice->clear();
    m_usageRemark->clear();
    m_unitText->clear();
    // Stays in place when the record has no surcharge code or when no known item carries it.
    m_surchargeText->setText(QStringLiteral("无"));
    m_surchargeRate->clear();
    if (!in.usageBased) {
        m_fixed->setChecked(true);
        m_fixedAmount->setText(in.fixedAmount);
        m_fixedRemark->setText(in.fixedRemark);
        m_byDay->setChecked(in.byDay);
    } else {
        m_usage->setChecked(true);
        if (in.usage == contracts::PeriodInput::Meter) m_meter->setChecked(true);
        if (in.usage == contracts::PeriodInput::AreaQuantity) m_area->setChecked(true);
        if (in.usage == contracts::PeriodInput::Quantity) m_quantity->setChecked(true);
        m_quantityIsDays->setChecked(in.quantityIsDays);
        m_unitPrice->setText(in.unitPrice);
        m_usageRemark->setText(in.usageRemark);
        m_unitText->setText(in.unit);
        if (!in.surchargeCode.isEmpty()) {
            // The entry whose code is the stored one ("02" is not "021"); none: "无", the rate still shown.
            for (const auto& [code, name] : m_surchargeItems)
                if (code == in.surchargeCode) {
                    m_surchargeText->setText(code + QLatin1Char(' ') + name);
                    break;
                }
            m_surchargeRate->setText(in.surchargeRate);
        }
    }
    // Taken from the record directly, since no switch signal is connected in this mode to do it.
    const feestandard::EditorSwitches s = feestandard::editorSwitches(in.usageBased, in.usage, in.quantityIsDays);
    m_fixedFrame->setEnabled(s.fixedFrame);
    m_usageFrame->setEnabled(s.usageFrame);
    // For a quantity-based period the caption follows the "quantity is days" flag here, and the
    // by-day flag only for a fixed price.
    m_rentFreeLabel->setText(feestandard::rentFreeLabel(in.usageBased ? in.quantityIsDays : in.byDay));
    const QString terms[5] = {in.rentFreeDays, in.interval, in.billingDay, in.paymentTerm, in.lateFeeRate};
    for (int i = 0; i < 5; ++i) m_terms[i]->setText(terms[i]);
    m_loading = false;
}

// Replaces the dates and the fixed-price boxes and leaves the billing terms and the by-day tick
// alone. m_loading is not raised, so a change signalled by the start box still moves the notice
// month when that is switched on.
void FeePeriodPanel::showTier(const QDate& start, const QDate& end, const QString& amount, const QString& unitPrice,
                              const QString& remark)
{
    if (m_readOnly) return;
    m_fixed->setChecked(true);
    m_startBox->setDate(start);
    m_endBox->setDate(end);
    m_fixedAmount->setText(amount);
    // Filling the price by setText does not trigger onAreaPriceEdited, so the tier's own amount
    // stands and is not recalculated.
    m_areaPrice->setText(unitPrice);
    m_fixedRemark->setText(remark);
}
