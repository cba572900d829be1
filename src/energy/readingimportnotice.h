#pragma once
// The busy notice of the readings screen's workbook import (Picture2): laid over the
// screen while the workbook is read on a worker thread, with its progress and "取消";
// the screen takes no other input meanwhile. It keeps the last import's report and
// ends each import with what was taken and skipped, the whole list kept as a file.
// Closing the screen while it reads asks the read to stop; the screen closes once it has.
#include <QStringList>
#include <QWidget>

#include "energy/readingsheet.h"

class QProgressBar;
class QPushButton;
struct SheetReadControl;

class ReadingImportNotice : public QWidget {
    Q_OBJECT

public:
    // Laid over `screen`, hidden.
    explicit ReadingImportNotice(QWidget* screen);

    // Reads the readings workbook of `month` while the notice shows and the controls of
    // `lock` that take input are locked, in their order.
    energy::SheetImport readAside(const QString& path, const QString& month, const QList<QWidget*>& lock);
    // Tells how the import ended: `message`, the first rows skipped and where the whole
    // list is kept; then closes the screen if a close waited for the read.
    void finish(const QString& message, const QStringList& skipped, const QStringList& taken);
    bool running() const { return m_control != nullptr; }
    // A close of the screen while the read runs: the read is asked to stop and the close
    // waits for it (true); false when nothing runs.
    bool holdClose();
    // The last import's report: the rows it took, then those it skipped and why.
    const QStringList& lastReport() const { return m_report; }

private:
    QProgressBar* progress = nullptr; // ProgressBar1: the read's progress
    QPushButton* cancelButton = nullptr; // Command9: 取消

    SheetReadControl* m_control = nullptr; // the read running, while it runs
    bool m_closeAfter = false;
    QStringList m_report;
};
