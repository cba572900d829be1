#pragma once
// How an area plugs into the program: its schema steps, its screens and its
// share of the demo installation. The areas are listed once (CORVANTA_AREAS in src/CMakeLists.txt);
// everything else finds screens by their form names through the ScreenRegistry.
#include <QHash>
#include <QString>
#include <functional>

class Db;
class QWidget;
class SchemaRegistry;

class ScreenRegistry {
public:
    using Factory = std::function<QWidget*()>;
    void add(const QString& formName, Factory f) { m_factories.insert(formName, std::move(f)); }
    bool has(const QString& formName) const { return m_factories.contains(formName); }
    // A new window of that form, or nullptr when the form is not built or the user may
    // not open it (screenaccess: told so).
    QWidget* create(const QString& formName) const;
    // The program's registry, for a screen that opens a form of a later area by
    // name; nullptr until the program has registered its screens (and in tests
    // that register none).
    static const ScreenRegistry* program();
    static void setProgram(const ScreenRegistry* registry);

private:
    QHash<QString, Factory> m_factories;
};

struct AreaModule {
    QString name;
    std::function<void(SchemaRegistry&)> schema;
    std::function<void(ScreenRegistry&)> screens;
    // Rows of a small demo installation for a new embedded database.
    std::function<void(Db&)> demo;
    // What the area lends to the areas built before it, which cannot call it (the
    // receivables an owner's deletion touches, for one). Installed once when the
    // program starts, before any database work; the test database does the same.
    std::function<void()> wire;
};
