#pragma once
// The notice format of the owner billing screen's notice page (frm业主应收管理, Combo2
// "选择通知单格式"): the department's formats for the screen, one per entry; the one
// chosen has its layout read, which the preview and the print draw on its paper. A
// department with a single format has it chosen at once.
#include <QObject>
#include <functional>

#include "notices/layoutfile.h"
#include "notices/printformats.h"

class QBoxLayout;
class QComboBox;
class QWidget;

namespace ownerbilling {

class OwnerNoticeFormat : public QObject {
    Q_OBJECT
public:
    // The caption and the box go into `row`, their parent is `parent`.
    OwnerNoticeFormat(QWidget* parent, QBoxLayout* row);

    void formatChosen(); // Combo2: the chosen format's layout read

    // The department's formats of the screen `form` listed afresh, none chosen unless
    // there is only one.
    void load(const QString& form);
    // A format is in force once its layout was read.
    bool chosen() const { return m_formatIndex >= 0; }
    QString name() const; // the box's text, as the notices are stored under
    const QList<NoticeLayoutRecord>& elements() const { return m_elements; }
    // The paper in millimetres; A4 where the format gives none.
    double paperWidth() const;
    double paperHeight() const;

    std::function<void()> loaded; // a format's layout read

private:
    QComboBox* box = nullptr; // Combo2: the notice format "选择通知单格式"
    QList<notices::printformats::PrintFormat> m_formats; // one per Combo2 entry
    int m_formatIndex = -1;                     // the format whose items were loaded last
    QList<NoticeLayoutRecord> m_elements;
};

} // namespace ownerbilling
