#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

// A small tree of named settings: integers, texts and named child keepers. Forms store
// their window bounds and splitter positions in it, grids their own layout in a child
// named after the grid; the whole tree converts to and from one line of JSON text.
//
// A name holds either a value or a child: setting one replaces the other.
class SettingsKeeper
{
public:
    SettingsKeeper() = default;
    // From JSON text; text that is not a JSON object gives an empty keeper.
    explicit SettingsKeeper(const QString& json);
    SettingsKeeper(const SettingsKeeper& other);
    SettingsKeeper& operator=(const SettingsKeeper& other);
    SettingsKeeper(SettingsKeeper&&) noexcept = default;
    SettingsKeeper& operator=(SettingsKeeper&&) noexcept = default;

    // Replaces the content; false (and an empty keeper) when json is not a JSON object.
    bool fromJson(const QString& json);
    // Compact JSON text on one line.
    QString toJson() const;
    QJsonObject toJsonObject() const;
    void fromJsonObject(const QJsonObject& object);

    bool isEmpty() const { return m_values.isEmpty() && m_children.empty(); }
    void clear();
    void remove(const QString& name);
    QStringList childNames() const;

    bool hasChild(const QString& name) const;
    // nullptr when there is no such child.
    SettingsKeeper* child(const QString& name);
    const SettingsKeeper* child(const QString& name) const;
    // A new empty child under name, replacing what the name held.
    SettingsKeeper& addChild(const QString& name);

    // True when name holds a whole number within the range of int.
    bool hasInt(const QString& name) const;
    int intValue(const QString& name, int defaultValue = 0) const;
    void setInt(const QString& name, int value);

    QString text(const QString& name, const QString& defaultValue = QString()) const;
    void setText(const QString& name, const QString& value);

private:
    QJsonObject m_values; // everything but the children
    std::map<QString, std::unique_ptr<SettingsKeeper>> m_children;
};
