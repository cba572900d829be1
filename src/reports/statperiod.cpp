/*
 * Holds the two day boxes and the choice between area and unit count, and hands them out on
 * request. The days are kept as typed text and parsed at each call of firstDay or lastDay, so the
 * raw text can be checked before a date is taken from it. Nothing is signalled when an entry
 * changes; the window reads the panel when it starts a run.
 */
#include "reports/statperiod.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dateparse.h"
#include "reports/statchartview.h"

StatPeriodPanel::StatPeriodPanel(QWidget* surface) : QObject(surface)
{
    const auto place = [](QWidget* w, const QString& name, const QRect& r) {
        w->setObjectName(name);
        w->setGeometry(r);
    };
    m_fromCaption = new QLabel(QStringLiteral("起始日期"), surface);
    place(m_fromCaption, QStringLiteral("Label1(0)"), statTwipsRect(9570, 315, 1200, 255));
    m_fromDay = new QLineEdit(QStringLiteral("%1-01-01").arg(QDate::currentDate().year()), surface);
    place(m_fromDay, QStringLiteral("Text1(0)"), statTwipsRect(9540, 600, 1335, 375));
    m_toCaption = new QLabel(QStringLiteral("截止日期"), surface);
    place(m_toCaption, QStringLiteral("Label1(1)"), statTwipsRect(9570, 1035, 1200, 255));
    m_toDay = new QLineEdit(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), surface);
    place(m_toDay, QStringLiteral("Text1(1)"), statTwipsRect(9540, 1290, 1335, 375));
    m_basisFrame = new QGroupBox(surface);
    place(m_basisFrame, QStringLiteral("Frame1(0)"), statTwipsRect(9555, 1665, 1335, 975));
    // The choices are children of the frame, so their places count from its corner and not from
    // the surface. Sharing a parent also makes them exclude each other, which is why byArea needs
    // to look at only one of them.
    m_perArea = new QRadioButton(QStringLiteral("按面积"), m_basisFrame);
    place(m_perArea, QStringLiteral("Option1(0)"), statTwipsRect(120, 270, 1100, 285));
    m_perArea->setChecked(true);
    m_perUnit = new QRadioButton(QStringLiteral("按套数"), m_basisFrame);
    place(m_perUnit, QStringLiteral("Option1(1)"), statTwipsRect(120, 630, 1100, 285));
}

QDate StatPeriodPanel::firstDay() const
{
    return parseUserDate(m_fromDay->text());
}

QDate StatPeriodPanel::lastDay() const
{
    return parseUserDate(m_toDay->text());
}

bool StatPeriodPanel::byArea() const
{
    return m_perArea->isChecked();
}

void StatPeriodPanel::focusDay(int day)
{
    // Any other number leaves the focus where it is, so a refusal that concerns no day box can be
    // passed in as well.
    if (day == 0) m_fromDay->setFocus();
    if (day == 1) m_toDay->setFocus();
}

void StatPeriodPanel::placeBasis(const QRect& frame, const QRect& perArea, const QRect& perUnit)
{
    // The frame's rectangle counts from the surface, the two choices' rectangles from the frame.
    m_basisFrame->setGeometry(frame);
    m_perArea->setGeometry(perArea);
    m_perUnit->setGeometry(perUnit);
}

QString StatPeriodPanel::firstDayText() const
{
    return m_fromDay->text();
}

QString StatPeriodPanel::lastDayText() const
{
    return m_toDay->text();
}

QWidget* StatPeriodPanel::basisSurface() const
{
    return m_basisFrame;
}
