#pragma once
// Controls created with the object name their screen gives them; tests and the
// menu find controls by these names.
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

QPushButton* namedButton(QWidget* parent, const QString& caption, const QString& objectName);
QLineEdit* namedLineEdit(QWidget* parent, const QString& objectName);
QComboBox* namedComboBox(QWidget* parent, const QString& objectName);
