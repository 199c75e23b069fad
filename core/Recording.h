#pragma once

#include <QList>
#include <QString>
#include <QUuid>

// One timed section of a script.
struct Cue {
    QUuid id;
    QString title;
    qint64 seconds = 0;
    QString script;
};

// A titled, ordered list of sections.
struct Recording {
    QUuid id;
    QString title;
    QList<Cue> cues;

    // The built-in example: built once per process, the same identifiers on every use.
    static const Recording& example();
};

// Field by field; texts compare as canonically equivalent Unicode.
bool operator==(const Cue& a, const Cue& b);
bool operator==(const Recording& a, const Recording& b);
