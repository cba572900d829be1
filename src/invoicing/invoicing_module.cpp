#include "invoicing/invoicing_module.h"

#include "common/schema.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The number the outside receipt-printing program actually printed on a sheet.
void addActualSheetNumber(Db& db)
{
    schema::addColumn(db, S("票据"), S("实际票据编号"), S("{text}"));
}

} // namespace

AreaModule invoicingModule()
{
    AreaModule m;
    m.name = QStringLiteral("invoicing");
    m.schema = [](SchemaRegistry& r) { r.step(S("invoicing"), 1, S("actual numbers printed on receipt sheets"), addActualSheetNumber); };
    return m;
}
