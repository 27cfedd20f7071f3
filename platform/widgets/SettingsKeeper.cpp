/*
 * Keeps a settings tree as a QJsonObject of plain values plus a map of owned child keepers, with
 * no name in both. Parsing walks a JSON object recursively, turning nested objects into children
 * and everything else into values. Serialising puts each child's object next to the values, so a
 * round trip gives back the same tree. Copying clones every child, and the setters and addChild
 * erase a name's other kind before writing it.
 */
#include "SettingsKeeper.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>
#include <limits>

SettingsKeeper::SettingsKeeper(const QString& json)
{
    fromJson(json);
}

SettingsKeeper::SettingsKeeper(const SettingsKeeper& other) : m_values(other.m_values)
{
    // A unique_ptr cannot be copied, so each child is cloned recursively through this same
    // constructor.
    for (const auto& [name, child] : other.m_children)
        m_children.emplace(name, std::make_unique<SettingsKeeper>(*child));
}

SettingsKeeper& SettingsKeeper::operator=(const SettingsKeeper& other)
{
    if (this != &other) {
        // The copy is built before anything is moved, so *this stays as it was if copying throws.
        SettingsKeeper copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool SettingsKeeper::fromJson(const QString& json)
{
    // Cleared before parsing, so text that fails to parse leaves an empty keeper.
    clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    fromJsonObject(document.object());
    return true;
}

void SettingsKeeper::fromJsonObject(const QJsonObject& object)
{
    // Clearing here also lets a direct call replace the whole content instead of merging into it.
    clear();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isObject())
            addChild(it.key()).fromJsonObject(it.value().toObject());
        else
            m_values.insert(it.key(), it.value());
    }
}

QJsonObject SettingsKeeper::toJsonObject() const
{
    // Values go in first and children after; because a name never holds both, no child overwrites
    // a value.
    QJsonObject object = m_values;
    for (const auto& [name, child] : m_children)
        object.insert(name, child->toJsonObject());
    return object;
}

QString SettingsKeeper::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact));
}

void SettingsKeeper::clear()
{
    m_values = QJsonObject();
    m_children.clear();
}

void SettingsKeeper::remove(const QString& name)
{
    m_values.remove(name);
    m_children.erase(name);
}

QStringList SettingsKeeper::childNames() const
{
    QStringList names;
    for (const auto& entry : m_children)
        names << entry.first;
    return names;
}

bool SettingsKeeper::hasChild(const QString& name) const
{
    return m_children.count(name) > 0;
}

SettingsKeeper* SettingsKeeper::child(const QString& name)
{
    const auto it = m_children.find(name);
    return it == m_children.end() ? nullptr : it->second.get();
}

const SettingsKeeper* SettingsKeeper::child(const QString& name) const
{
    const auto it = m_children.find(name);
    return it == m_children.end() ? nullptr : it->second.get();
}

SettingsKeeper& SettingsKeeper::addChild(const QString& name)
{
    m_values.remove(name);
    // operator[] reuses an existing slot, and assigning the new pointer destroys the old child's
    // whole subtree, so any pointer taken earlier from child() for this name dangles.
    auto& slot = m_children[name];
    slot = std::make_unique<SettingsKeeper>();
    return *slot;
}

bool SettingsKeeper::hasInt(const QString& name) const
{
    const QJsonValue value = m_values.value(name);
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // JSON numbers are doubles: 3.0 passes, 2.5 fails the trunc test, and 3e9 fails the upper
    // bound of int.
    return std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
           number <= std::numeric_limits<int>::max();
}

int SettingsKeeper::intValue(const QString& name, int defaultValue) const
{
    // The cast only happens after hasInt has checked the range, so it never converts a value
    // outside int.
    return hasInt(name) ? static_cast<int>(m_values.value(name).toDouble()) : defaultValue;
}

void SettingsKeeper::setInt(const QString& name, int value)
{
    m_children.erase(name);
    m_values.insert(name, value);
}

QString SettingsKeeper::text(const QString& name, const QString& defaultValue) const
{
    const QJsonValue value = m_values.value(name);
    return value.isString() ? value.toString() : defaultValue;
}

void SettingsKeeper::setText(const QString& name, const QString& value)
{
    m_children.erase(name);
    m_values.insert(name, value);
}
