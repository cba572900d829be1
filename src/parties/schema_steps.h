#pragma once
class Db;
namespace parties {
// First schema step of the area: customers, owners, attributes, and the contract
// and parking tables that these screens read and write.
void createTablesV1(Db& db);
} // namespace parties
