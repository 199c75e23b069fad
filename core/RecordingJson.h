#pragma once

#include "core/Error.h"
#include "core/Recording.h"

#include <QByteArray>
#include <QList>

// The JSON form of a library: an array of script objects ("id", "title", "cues"), each section an object
// ("id", "title", "seconds", "script"), identifiers in upper-case 8-4-4-4-12 form.
namespace RecordingJson {

// A compact JSON array of the scripts, in order.
QByteArray encodeList(const QList<Recording>& recordings);

// The scripts of a JSON array; any defect fails the whole document with a sentence that says where.
Result<QList<Recording>> decodeList(QByteArrayView json);

} // namespace RecordingJson
