/*
 * Joins one control to one field of a data source. It forwards the source's state changes, and the
 * value changes that concern its field, as two signals that controls reload from. Writes go
 * through edit() and setValue(). Both set m_writing, so the source's echo of the link's own write
 * is not sent back to the control. bindDataControls hands a source to every link under a widget
 * that names a field but has none.
 */
#include "DBFieldLink.h"

#include "ErrorBox.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

DBFieldLink::DBFieldLink(QObject* parent) : QObject(parent) {}

void DBFieldLink::setDataSource(data::DataSource* source)
{
    // Setting the same source again would reconnect and make every control reload for nothing.
    if (source == m_source)
        return;
    m_source = source;
    rebind();
}

void DBFieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    emit stateChanged();
    emit valueChanged();
}

void DBFieldLink::rebind()
{
    // The old source's connections are dropped first, so it no longer signals this link.
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    if (m_source) {
        m_links << connect(m_source, &data::DataSource::dataChanged, this,
                           [this](data::Field* changed) {
                               // The echo of this link's own edit() or write is ignored, so the
                               // control does not reload while the user types.
                               if (m_writing)
                                   return;
                               // A null field counts as a change to every field.
                               if (!changed || changed == field())
                                   emit valueChanged();
                           });
        m_links << connect(m_source, &data::DataSource::stateChanged, this,
                           &DBFieldLink::stateChanged);
        m_links << connect(m_source, &QObject::destroyed, this, [this] {
            emit stateChanged();
            emit valueChanged();
        });
    }
    emit stateChanged();
    emit valueChanged();
}

data::Field* DBFieldLink::field() const
{
    if (!m_source || m_fieldName.isEmpty() ||
        m_source->state() == data::DataSetBase::State::Inactive)
        return nullptr;
    return m_source->dataSet()->findField(m_fieldName);
}

QVariant DBFieldLink::value() const
{
    const data::Field* f = field();
    // An empty dataset has no current record to read, so the value is null.
    if (!f || f->dataSet()->isEmpty())
        return QVariant();
    return f->value();
}

int DBFieldLink::maxLength() const
{
    const data::Field* f = field();
    // A Text field of size 40 gives 40; any other type gives 0.
    return f && f->type() == data::FieldType::Text ? f->size() : 0;
}

bool DBFieldLink::editing() const
{
    const data::Field* f = field();
    return f && f->dataSet()->isEditing();
}

bool DBFieldLink::canModify() const
{
    const data::Field* f = field();
    if (!f || f->readOnly() || f->isCalculated() || f->dataSet()->readOnly())
        return false;
    // With auto-edit, a browsed record counts as modifiable, because edit() starts editing it.
    return f->dataSet()->isEditing() || m_source->autoEdit();
}

bool DBFieldLink::edit()
{
    if (!canModify())
        return false;
    // Entering edit state reports the whole record; the control asking keeps what it shows.
    const bool nested = m_writing;
    m_writing = true;
    bool ok = false;
    try {
        ok = m_source->edit();
    } catch (const std::exception&) {
        ok = false;
    }
    m_writing = nested;
    return ok;
}

bool DBFieldLink::setValue(const QVariant& value, QString* error)
{
    data::Field* f = field();
    if (!f || !edit()) {
        if (error)
            error->clear();
        return false;
    }
    m_writing = true;
    try {
        f->setValue(value, caption());
    } catch (const std::exception& e) {
        // The flag is reset before returning, so later changes to the field reach the control
        // again.
        m_writing = false;
        if (error)
            *error = dlg::errorText(e);
        return false;
    }
    m_writing = false;
    return true;
}

QString DBFieldLink::caption() const
{
    const auto* control = qobject_cast<const QWidget*>(parent());
    if (!control)
        return QString();
    // The first label in the window whose buddy is this control names it.
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() != control)
            continue;
        QString text = label->text().trimmed();
        // "&Name:" becomes "Name:", and "A&&B" becomes "A&B".
        text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); // "&&" shows one "&"
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.trimmed();
    }
    return QString();
}

void bindDataControls(QWidget* root, data::DataSource* source)
{
    if (!root)
        return;
    const QWidget* window = root->window();
    for (DBFieldLink* link : root->findChildren<DBFieldLink*>()) {
        const auto* control = qobject_cast<const QWidget*>(link->parent());
        // Controls of other windows, such as forms opened from root, are skipped.
        if (!control || control->window() != window)
            continue;
        // A control that already has a source keeps it, so the first, most specific call wins.
        if (!link->fieldName().isEmpty() && !link->dataSource())
            link->setDataSource(source);
    }
}
