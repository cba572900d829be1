/*
 * Lets the user fill in charge months for rows of a period, from a small button laid over a list
 * cell that opens an overlay with two boxes. The generate button only calls `onAssign`; the work
 * happens once the owner passes a period and row ids to `assign`, which reads the boxes itself.
 */
#include "receivables/duemonthpanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/text.h"
#include "receivables/periodrows.h"

DueMonthPanel::DueMonthPanel(QWidget* screen, QWidget* listViewport, QObject* parent) : QObject(parent), m_screen(screen)
{
    m_rowButton = new QToolButton(listViewport);
    m_rowButton->setObjectName(QStringLiteral("Command12"));
    m_rowButton->setText(QStringLiteral("▸"));
    m_rowButton->setToolTip(QStringLiteral("应收年月生成"));
    m_rowButton->hide();

    m_panel = new OverlayPanel(screen, QStringLiteral("Picture3"), QStringLiteral("应收年月生成"), QStringLiteral("Command14"));
    m_dueStart = new QLineEdit;
    m_dueStart->setObjectName(QStringLiteral("Text9"));
    m_dueStart->setMaxLength(6);
    m_dueMonths = new NumberBox(NumberKeyFilter::Integer, nullptr, QStringLiteral("Text10"));
    m_assign = namedButton(nullptr, S("生成"), S("Command13"));
    auto* dl = new QGridLayout;
    dl->addWidget(buddyCaption(QStringLiteral("应收年月"), m_dueStart), 0, 0);
    dl->addWidget(m_dueStart, 0, 1);
    dl->addWidget(buddyCaption(QStringLiteral("支付月份数"), m_dueMonths), 1, 0);
    dl->addWidget(m_dueMonths, 1, 1);
    dl->addWidget(buddyCaption(QStringLiteral("月")), 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("应收年月样式：YYYYMM；支付月份数：3")), 2, 0, 1, 3);
    dl->addWidget(m_assign, 3, 0, 1, 3, Qt::AlignRight);
    m_panel->bodyLayout()->addLayout(dl);
    connect(m_rowButton, &QToolButton::clicked, this, [this] { toggle(); });
    // `onAssign` is looked up at each click, so it may be set after construction; while unset, the
    // click does nothing.
    connect(m_assign, &QPushButton::clicked, this, [this] {
        if (onAssign) onAssign();
    });
}

void DueMonthPanel::showRowButton(const QRect& cell)
{
    // The cell must be in viewport coordinates, the button's parent. One pixel stays uncovered at
    // right and bottom: a 24x20 cell gets a 23x19 button.
    m_rowButton->setGeometry(cell.adjusted(0, 0, -1, -1));
    m_rowButton->show();
    m_rowButton->raise();
}

void DueMonthPanel::hideRowButton()
{
    m_rowButton->hide();
}

void DueMonthPanel::toggle()
{
    if (m_panel->isVisible()) {
        m_panel->close();
        return;
    }
    // `mapTo` needs the screen to be an ancestor of the list viewport. The panel opens one pixel
    // beyond the button's width.
    const QPoint at = m_rowButton->mapTo(m_screen, QPoint(m_rowButton->width() + 1, 0));
    m_panel->openAt(at);
    m_panel->raise();
    m_dueStart->setFocus();
}

void DueMonthPanel::close()
{
    m_panel->close();
}

void DueMonthPanel::clearBoxes()
{
    for (QLineEdit* e : {m_dueStart, m_dueMonths}) e->clear();
}

// Returns the number of skipped rows, or nullopt when nothing was assigned. Zero is a success, so
// test for a value, not for non-zero. Every nullopt exit leaves the panel open with the typed
// text.
std::optional<int> DueMonthPanel::assign(qint64 periodId, const QList<qint64>& ids)
{
    if (const QString m = receivables::checkDueMonthInput(m_dueStart->text(), m_dueMonths->text()); !m.isEmpty()) {
        Messages::tell(m);
        return std::nullopt;
    }
    if (!Messages::ask(QStringLiteral("确定要生成应收年月吗？"))) return std::nullopt;
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] {
            r = receivables::assignDueMonths(Db::shared(), periodId, ids, m_dueStart->text(), m_dueMonths->text(),
                                             Session::current().CurrentDeptNo);
        }))
        return std::nullopt;
    if (!r.ok) {
        Messages::tell(r.message);
        return std::nullopt;
    }
    m_panel->close();
    return r.skipped;
}
