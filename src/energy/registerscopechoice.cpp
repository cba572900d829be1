/*
 * Fills the office and kind boxes from the database and passes each choice to the screen through
 * officeChosen and kindChosen. The screen must assign both before it calls loadKinds, because they
 * are called without a test and an empty std::function throws. Qt sends activated only for the
 * user's own choice, so code that sets the kind box itself calls the handler afterwards.
 */
#include "energy/registerscopechoice.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/frm表具类型设置.h"
#include "energy/meterkinds.h"
#include "energy/screenkit.h"
#include "reference/reference_data.h"

namespace energy {

RegisterScopeChoice::RegisterScopeChoice(QWidget* screen, QHBoxLayout* row) : QObject(screen), m_screen(screen)
{
    setObjectName(S("registerScope"));
    row->addWidget(new QLabel(S("管理处(项目)"), screen));
    m_officeBox = new CodedCombo(screen, S("Combo1"));
    m_officeBox->setMinimumWidth(180);
    row->addWidget(m_officeBox);
    row->addSpacing(12);
    row->addWidget(new QLabel(S("表具类型"), screen));
    m_kindBox = namedComboBox(screen, S("Combo4"));
    m_kindBox->setMinimumWidth(110);
    row->addWidget(m_kindBox);
    m_editKinds = namedButton(screen, S("编 辑"), S("Label4"));
    m_editKinds->setFlat(true);
    m_editKinds->setStyleSheet(S("color: #0000c0; text-decoration: underline;"));
    row->addWidget(m_editKinds);
    row->addStretch(1);
    m_kindPicture = new QLabel(screen);
    m_kindPicture->setObjectName(S("Image1"));
    m_kindPicture->setFixedSize(56, 56);
    m_kindPicture->setAlignment(Qt::AlignCenter);
    row->addWidget(m_kindPicture);

    // The lambdas look the handler up when the signal comes; connecting the member itself would
    // copy it while it is still empty.
    connect(m_officeBox, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(m_kindBox, &QComboBox::activated, this, [this](int) { kindChosen(); });
    connect(m_editKinds, &QPushButton::clicked, this, &RegisterScopeChoice::editKindsClicked);
}

QString RegisterScopeChoice::officeCode() const
{
    return m_officeBox->code();
}

QString RegisterScopeChoice::kindName() const
{
    return m_kindBox->currentIndex() < 0 ? QString() : m_kindBox->currentText();
}

void RegisterScopeChoice::loadOffices()
{
    runGuarded(
        [&] {
            QList<reference::OfficeChoice> offices =
                reference::departmentOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview);
            // With the length compared first, "9" comes before "10"; comparing the text alone
            // would turn them round.
            std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
                return a.code.size() != b.code.size() ? a.code.size() < b.code.size() : a.code < b.code;
            });
            for (const reference::OfficeChoice& o : offices) m_officeBox->addCoded(o.code, o.name);
        },
        reportFailure);
    // A QComboBox makes the first item added to it current, so that choice is taken back here.
    m_officeBox->setCurrentIndex(-1);
}

void RegisterScopeChoice::loadKinds()
{
    m_kindBox->clear();
    runGuarded(
        [&] {
            for (const MeterKind& k : meterKindList(Db::shared())) m_kindBox->addItem(k.name, k.id);
        },
        reportFailure);
    if (m_kindBox->count() > 0) {
        m_kindBox->setCurrentIndex(0);
        kindChosen();
    } else {
        // An empty kind list and a failed read both end here, so the screen is told in either
        // case.
        officeChosen();
    }
}

bool RegisterScopeChoice::showKindPicture()
{
    // A failure of the picture is told with its number and description.
    QByteArray picture;
    if (!runGuarded([&] { picture = kindPicture(Db::shared(), m_kindBox->currentData().toLongLong()); },
                    [](const DbError& e) { Messages::tell(errorNumberText(e)); }))
        return false;
    // No bytes means a kind without a picture: showPicture empties the label and the result is
    // still true. Only bytes that do not decode count as an error.
    if (!showPicture(m_kindPicture, picture) && !picture.isEmpty()) {
        Messages::tell(S("错误编号: 481 错误描述: 图片无效"));
        return false;
    }
    return true;
}

void RegisterScopeChoice::editKindsClicked()
{
    // Taken before the dialog opens, because loadKinds refills the box and chooses the first kind.
    const QString remembered = kindName();
    frm表具类型设置 dialog(m_screen);
    dialog.exec();
    loadKinds();
    if (!remembered.isEmpty()) {
        const int at = m_kindBox->findText(remembered);
        // Position 0 was already chosen by loadKinds, and -1 means the name is gone, so the first
        // kind stays. At position 2, for example, kindChosen runs a second time, now for the
        // remembered kind.
        if (at > 0) {
            m_kindBox->setCurrentIndex(at);
            kindChosen();
        }
    }
}

} // namespace energy
