#pragma once
// The box a receivable's figure is typed into (Text7), laid over the cell of the
// receivables list it edits. A figure of money or quantity takes number keys only;
// Enter hands the text to `onEnter`. The box stands on the list itself.
#include <QObject>
#include <functional>

class QLineEdit;
class QRect;
class QString;
class QWidget;

class ReceivableCellEditor : public QObject {
public:
    // Builds the box on `listViewport`, hidden.
    ReceivableCellEditor(QWidget* listViewport, QObject* parent);

    // Shows the box over `cell` holding `text`, selected and focused; `numbers` limits
    // the keys to a decimal figure.
    void openAt(const QRect& cell, const QString& text, bool numbers);
    void hide();
    bool isOpen() const;
    QString text() const;
    void clear();

    std::function<void()> onEnter;

private:
    QLineEdit* m_edit = nullptr;     // Text7
    QObject* m_numberKeys = nullptr; // number keys of Text7
};
