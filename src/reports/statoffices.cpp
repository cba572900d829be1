/*
 * Lets the user tick offices in a drop-down list and mirrors the ticked names in a read-only box.
 * The check states in the list are the only record of the choice: codes, ids and names are all
 * gathered from them. makeList must run before load or any method that touches the list, since the
 * constructor leaves it unmade. After that, each tick reaches the names box through itemChanged.
 */
#include "reports/statoffices.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "reference/reference_data.h"
#include "reports/statchartview.h"

namespace {
const int kOfficeCodeRole = Qt::UserRole;
const int kOfficeIdRole = Qt::UserRole + 1;
} // namespace

StatOfficePicker::StatOfficePicker(QWidget* surface) : QObject(surface), m_surface(surface)
{
    m_officesCaption = new QLabel(QStringLiteral("区域选择"), surface);
    m_officesCaption->setObjectName(QStringLiteral("Label1(18)"));
    m_officesCaption->setGeometry(statTwipsRect(60, 120, 720, 255));
    m_officeNames = new QLineEdit(surface);
    m_officeNames->setReadOnly(true);
    m_officeNames->setObjectName(QStringLiteral("Text3"));
    m_officeNames->setGeometry(statTwipsRect(840, 30, 3975, 375));
    // Made after the names box, whose right end it covers (4530 to 4785 within 840 to 4815); a
    // later sibling lies on top.
    m_officeListButton = new QPushButton(QStringLiteral("▼"), surface);
    m_officeListButton->setObjectName(QStringLiteral("Command4"));
    m_officeListButton->setGeometry(statTwipsRect(4530, 45, 255, 345));
}

void StatOfficePicker::makeList()
{
    m_offices = new QListWidget(m_surface);
    m_offices->setObjectName(QStringLiteral("Combo1"));
    // The top edge is the bottom of the names box: 30 + 375 = 405.
    m_offices->setGeometry(statTwipsRect(840, 405, 3975, 3450));
    m_offices->hide();
    m_offices->raise();

    connect(m_officeListButton, &QPushButton::clicked, this, [this] {
        m_offices->setVisible(!m_offices->isVisible());
        if (m_offices->isVisible()) m_offices->raise();
    });
    connect(m_offices, &QListWidget::itemChanged, this, [this] { showTickedNames(); });
}

void StatOfficePicker::load(const QList<reference::OfficeChoice>& offices)
{
    // Every setCheckState and setData below would emit itemChanged and rebuild the names for each
    // office. With the signals blocked, the names are written once at the end, and that explicit
    // call is needed.
    const QSignalBlocker block(m_offices);
    m_offices->clear();
    for (const auto& o : offices) {
        auto* item = new QListWidgetItem(o.text(), m_offices);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Loading drops earlier ticks, so the names box is empty afterwards.
        item->setCheckState(Qt::Unchecked);
        item->setData(kOfficeCodeRole, o.code);
        item->setData(kOfficeIdRole, o.id);
    }
    showTickedNames();
}

void StatOfficePicker::showTickedNames()
{
    QStringList shown;
    for (int i = 0; i < m_offices->count(); ++i)
        if (m_offices->item(i)->checkState() == Qt::Checked) shown << m_offices->item(i)->text();
    // Names follow the list's order, not the order of ticking: with A, B and C listed, ticking C
    // and then A shows "A, C".
    m_officeNames->setText(shown.join(QStringLiteral(", ")));
}

void StatOfficePicker::tick(const QString& code, bool on)
{
    // Every item with this code is changed, and an unknown code changes nothing. The names box
    // follows through itemChanged.
    for (int i = 0; i < m_offices->count(); ++i)
        if (m_offices->item(i)->data(kOfficeCodeRole).toString() == code)
            m_offices->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList StatOfficePicker::tickedCodes() const
{
    QStringList codes;
    for (int i = 0; i < m_offices->count(); ++i)
        if (m_offices->item(i)->checkState() == Qt::Checked) codes << m_offices->item(i)->data(kOfficeCodeRole).toString();
    return codes;
}

QList<qint64> StatOfficePicker::tickedIds() const
{
    QList<qint64> ids;
    // Walks the list in the same order as tickedCodes, so equal positions in the two results mean
    // the same office.
    for (int i = 0; i < m_offices->count(); ++i)
        if (m_offices->item(i)->checkState() == Qt::Checked) ids << m_offices->item(i)->data(kOfficeIdRole).toLongLong();
    return ids;
}

void StatOfficePicker::openList()
{
    m_offices->show();
    m_offices->raise();
}

void StatOfficePicker::closeList()
{
    m_offices->hide();
}

QString StatOfficePicker::tickedNames() const
{
    // Returns the text last written by showTickedNames rather than reading the ticks again.
    return m_officeNames->text();
}
