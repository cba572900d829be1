/*
 * Offers the department's notice formats in a combo box and holds the layout elements of the one
 * in force. load fills m_formats and the box in the same order, so a box index is also an index
 * into m_formats. formatChosen reads the items of the chosen entry, turns them into elements and
 * then calls loaded.
 */
#include "ownerbilling/ownernoticeformat.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QSignalBlocker>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/session.h"
#include "common/text.h"
#include "ownerbilling/ownernoticedrawing.h"

namespace ownerbilling {

OwnerNoticeFormat::OwnerNoticeFormat(QWidget* parent, QBoxLayout* row) : QObject(parent)
{
    setObjectName(S("noticeFormat"));
    row->addWidget(namedLabel(parent, S("选择通知单格式"), S("Label1_7")));
    box = new QComboBox(parent);
    box->setObjectName(S("Combo2"));
    box->setEditable(true);
    box->setMinimumWidth(200);
    // activated is emitted for a user's choice, not for setCurrentIndex, which is why load calls
    // formatChosen itself for a single format.
    connect(box, qOverload<int>(&QComboBox::activated), this, [this](int) { formatChosen(); });
    row->addWidget(box);
}

void OwnerNoticeFormat::load(const QString& form)
{
    box->clear();
    m_formats.clear();
    const Session& user = Session::current();
    runGuarded([&] {
        // Assigned only when the read succeeds; after a failure the list stays empty and so does
        // the box.
        m_formats = notices::printformats::departmentFormats(
            Db::shared(), notices::printformats::departmentText(user.CurrentDeptNo, user.CurrentDeptName), form);
    });
    for (const notices::printformats::PrintFormat& f : m_formats) box->addItem(f.name);
    // Adding the first entry to an empty combo box selects it, so the selection and the editable
    // text are cleared again.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    if (m_formats.size() == 1) {
        box->setCurrentIndex(0);
        formatChosen();
    }
}

void OwnerNoticeFormat::formatChosen()
{
    const int index = box->currentIndex();
    if (index < 0 || index >= m_formats.size()) return;
    const notices::printformats::PrintFormat& f = m_formats[index];
    QList<notices::printformats::PrintFormatItem> items;
    if (!runGuarded([&] { items = notices::printformats::formatItems(Db::shared(), notices::printformats::formatNumber(f.id)); })) {
        // The format in force stays, and so does its name in the list.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(m_formatIndex);
        return;
    }
    // Index and elements change only after the items were read, and before loaded runs, so the
    // callback already finds the new format.
    m_formatIndex = index;
    m_elements = elementsOf(f, items);
    if (loaded) loaded();
}

QString OwnerNoticeFormat::name() const
{
    return box->currentText();
}

double OwnerNoticeFormat::paperWidth() const
{
    const double w = m_formatIndex >= 0 ? m_formats[m_formatIndex].paperWidth : 0;
    return w > 0 ? w : 210;
}

double OwnerNoticeFormat::paperHeight() const
{
    const double h = m_formatIndex >= 0 ? m_formats[m_formatIndex].paperHeight : 0;
    return h > 0 ? h : 297;
}

} // namespace ownerbilling
