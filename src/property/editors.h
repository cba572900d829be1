#pragma once
// How the shop records board opens the property editors: modally, for the board's
// office and the operator's building list ("12,15,31", as property::buildingrange::operatorBuildingList
// gives it). Each returns when the editor is closed; the board then rebuilds itself.
#include <QString>

class QWidget;

void openUnitEditor(QWidget* parent, const QString& officeCode, const QString& buildingList);
void openBuildingEditor(QWidget* parent, const QString& officeCode, const QString& buildingList);
