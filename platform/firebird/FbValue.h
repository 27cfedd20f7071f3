#pragma once

// Internal to the Firebird layer: how values cross a statement's messages. A parameter value
// is encoded once per execute, the field it travels in is chosen for it, and it is put into
// the input buffer; a column value is decoded from the output buffer. Nothing outside
// platform/firebird includes this.
#include "FbStatement.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QVariant>
#include <vector>

namespace fb {

namespace client {
class Status;
} // namespace client

namespace message {

constexpr unsigned CharsetNone = 0;
constexpr unsigned CharsetOctets = 1;

// A field of a message: its wire type and where it sits in the buffer.
struct Field
{
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool sameWire(const Field& o) const
    {
        return type == o.type && subType == o.subType && length == o.length && scale == o.scale &&
               charset == o.charset;
    }
};

// The fields of a message as its metadata describes them.
std::vector<Field> readFields(Firebird::IMessageMetadata* meta, client::Status& status);

// What a column of the field's type reads as.
FieldType fieldTypeOf(const Field& f);

// A parameter value, converted once per execute before anything is sent.
struct Encoded
{
    enum Kind
    {
        Null,
        Integer,
        Double,
        Text,
        Bytes,
        Date,
        Time,
        Timestamp
    } kind = Null;
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;
    ISC_DATE date = 0;
    ISC_TIME time = 0;
};

// The value of parameter name as it will travel; ClientError for a type no field takes or a
// text that windows-1251 cannot hold.
Encoded encode(const QVariant& v, const QString& name);

// The field as it must travel for the value: the declared type when the value can be written
// there, else a type of the value's own, which the server converts (and checks). current is
// how the field travels now.
Field wireFor(const Encoded& e, const Field& declared, const Field& current);

// Writes the value into the input buffer as its field's wire type (the field chosen by
// wireFor()). A blob field takes the id of the blob already written with the value's bytes.
void put(unsigned char* buf, const Field& f, const Encoded& e, const ISC_QUAD& blobId = {});

// Whether the field of the output buffer holds null.
bool isNull(const unsigned char* buf, const Field& f);

// The value of a field of the output buffer; blob: the blob's contents, read in full (nullptr
// when they were not read, which reads as null).
QVariant decode(const unsigned char* buf, const Field& f, const QByteArray* blob);

// The value of an integer field (SMALLINT, INTEGER, BIGINT without a scale) of the output
// buffer; false for null and for any other field.
bool integerOf(const unsigned char* buf, const Field& f, qint64* value);

// The windows-1251 bytes of a text value (CHAR, VARCHAR, text blob) of the output buffer;
// false for null, for binary text and for any other field.
bool textBytes(const unsigned char* buf, const Field& f, const QByteArray* blob, const char** bytes,
               qsizetype* size);

} // namespace message

} // namespace fb
