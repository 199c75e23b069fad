#pragma once

#include "core/Error.h"
#include "core/Recording.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

// The JSON object form of scripts, and of a library as a JSON array of them.
namespace RecordingJson {

// The object form of one script; identifiers in upper-case 8-4-4-4-12 form.
QJsonObject encode(const Recording& recording);

// A compact JSON array of the scripts, in order.
QByteArray encodeList(const QList<Recording>& recordings);

// The scripts of a JSON array; any defect fails the whole document with a sentence that says where.
Result<QList<Recording>> decodeList(const QByteArray& json);

} // namespace RecordingJson
