/*
 * Runs each property editor as a modal dialog that lives on the stack until it is closed.
 */
#include "property/editors.h"

#include "common/windowhost.h"
#include "property/frm单元信息编辑.h"
#include "property/frm楼域信息编辑.h"

void openUnitEditor(QWidget* parent, const QString& officeCode, const QString& buildingList)
{
    frm单元信息编辑 w(parent);
    // Office and building list go in before exec, because the editor loads its tree when it is
    // first shown.
    w.setOffice(officeCode);
    w.setBuildingList(buildingList);
    fitAndCentreWindow(&w);
    w.exec();
}

void openBuildingEditor(QWidget* parent, const QString& officeCode, const QString& buildingList)
{
    frm楼域信息编辑 w(parent);
    w.setOffice(officeCode);
    w.setBuildingList(buildingList);
    fitAndCentreWindow(&w);
    w.exec();
}
