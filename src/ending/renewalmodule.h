#pragma once
// What renewal, the contract document and the reminders add to the ending area:
// their tables, their screens and their share of the demo installation.
class Db;
class SchemaRegistry;
class ScreenRegistry;

namespace ending::renewal {

void registerSchema(SchemaRegistry& r);
void registerScreens(ScreenRegistry& r);
void demo(Db& db);

} // namespace ending::renewal