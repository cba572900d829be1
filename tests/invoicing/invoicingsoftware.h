#pragma once
// A stand-in of the outside invoicing software, for the tests only: it takes each
// invoice file from the export folder and answers with a result line in the
// write-back folder, as the real software does after issuing the invoice.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include "common/textcodec.h"

class InvoicingSoftwareStandIn {
public:
    InvoicingSoftwareStandIn(const QString& exportFolder, const QString& writeBackFolder)
        : m_export(exportFolder), m_writeBack(writeBackFolder)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(30);
    }

    int code = 1;               // the result code written back (0: not issued)
    QString sheetNumber;        // the number of the sheet the invoice was printed on
    bool answerForeign = false; // writes a .TXT file of another name instead
    QStringList documents;      // the document numbers taken, in order
    QStringList files;          // the invoice texts taken

private:
    void look()
    {
        for (const QFileInfo& f : QDir(m_export).entryInfoList({QStringLiteral("*.XML")}, QDir::Files)) {
            QString text;
            if (!readAnsiTextFile(f.absoluteFilePath(), &text)) continue;
            QFile::remove(f.absoluteFilePath());
            const QString djh = QRegularExpression(QStringLiteral("<Djh>(.*)</Djh>")).match(text).captured(1);
            documents << djh;
            files << text;
            const QString name = answerForeign ? QStringLiteral("日志.TXT") : djh + QStringLiteral("_开票结果.txt");
            const QString line = QStringLiteral("单据号：") + djh + QStringLiteral("：") + QString::number(code) +
                                 QStringLiteral("，3300194130，") + sheetNumber + QStringLiteral("，20261217\r\n");
            writeAnsiTextFile(QDir(m_writeBack).filePath(name), line);
        }
    }

    QString m_export;
    QString m_writeBack;
    QTimer m_timer;
};
