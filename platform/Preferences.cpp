/*
 * Reads and changes typed settings through one table that gives a key its name in the file, its
 * type and its default. A read looks first among the pending changes, then in the settings file,
 * and converts what it finds or falls back to the default. A change is converted, compared with
 * the current reading, put among the pending ones and announced; a timer later hands these to the
 * file, and the destructor does so for those left. The named getters and setters are thin layers
 * over value() and setValue().
 */
#include "platform/Preferences.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::chrono::milliseconds writeDelay{300};

// Converts a stored value to the key's type; nothing when it cannot be read as one.
std::optional<QVariant> converted(const QVariant& stored, QMetaType::Type type) {
    if (type == QMetaType::Double) {
        bool ok = false;
        const double number = stored.toDouble(&ok);
        // Text such as "nan" or "inf" converts without an error, so finiteness is checked apart; a
        // NaN would pass through std::clamp() unchanged.
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        return QVariant(number);
    }
    if (type == QMetaType::Int) {
        bool ok = false;
        // Read as text, so that only whole numbers count: " 33 " gives 33, while "33.5" gives
        // nothing rather than a rounded value.
        const int number = stored.toString().trimmed().toInt(&ok);
        return ok ? std::optional(QVariant(number)) : std::nullopt;
    }
    if (type == QMetaType::Bool) {
        const QString text = stored.toString().trimmed().toLower();
        if (text == u"true"_s || text == u"1"_s)
            return QVariant(true);
        if (text == u"false"_s || text == u"0"_s)
            return QVariant(false);
        // Other text, such as "yes", is not taken as false: value() then falls back to the key's
        // default, which may be true.
        return std::nullopt;
    }
    return QVariant(stored.toString());
}

} // namespace

const QList<Preferences::Definition>& Preferences::definitions() {
    // The part of a name before the slash becomes a section of the INI file: "obs/port" is `port`
    // under [obs]. After a name is changed here, a value stored under the old one is no longer
    // found and the key reads as its default.
    static const QList<Definition> table = {
        {Key::ScriptTextSize, u"scriptTextSize"_s, QMetaType::Double, QVariant(25.0)},
        {Key::AutoAdvance, u"autoAdvance"_s, QMetaType::Bool, QVariant(true)},
        {Key::Appearance, u"appearance"_s, QMetaType::QString, QVariant(u"system"_s)},
        {Key::CountOvertime, u"countOvertime"_s, QMetaType::Bool, QVariant(false)},
        {Key::ObsEnabled, u"obs/enabled"_s, QMetaType::Bool, QVariant(false)},
        {Key::ObsHost, u"obs/host"_s, QMetaType::QString, QVariant(u"localhost"_s)},
        {Key::ObsPort, u"obs/port"_s, QMetaType::Int, QVariant(4455)},
        {Key::ObsStartRecording, u"obs/startRecording"_s, QMetaType::Bool, QVariant(false)},
        {Key::ObsSaveChapters, u"obs/saveChapters"_s, QMetaType::Bool, QVariant(false)},
        {Key::ViewerEnabled, u"viewer/enabled"_s, QMetaType::Bool, QVariant(false)},
        {Key::ViewerControl, u"viewer/control"_s, QMetaType::Bool, QVariant(false)},
        {Key::ViewerPort, u"viewer/port"_s, QMetaType::Int, QVariant(8757)},
        {Key::RoughCutHandle, u"roughCut/handle"_s, QMetaType::Double, QVariant(0.3)},
        {Key::StageScreen, u"stage/screen"_s, QMetaType::QString, QVariant(QString())},
        {Key::StageTextSize, u"stage/textSize"_s, QMetaType::Double, QVariant(44.0)},
        {Key::StageMirror, u"stage/mirror"_s, QMetaType::Bool, QVariant(false)},
        {Key::ReadingGuide, u"stage/readingGuide"_s, QMetaType::Bool, QVariant(false)},
        {Key::GuideHeight, u"stage/guideHeight"_s, QMetaType::Int, QVariant(33)},
        {Key::SpeakingRateByHand, u"pace/byHand"_s, QMetaType::Bool, QVariant(false)},
        {Key::SpeakingRate, u"pace/wordsPerMinute"_s, QMetaType::Int, QVariant(150)},
    };
    return table;
}

// Found by its key, so that the table's order never decides which key a definition belongs to.
const Preferences::Definition& Preferences::definition(Key key) {
    const QList<Definition>& table = definitions();
    const auto found = std::find_if(table.cbegin(), table.cend(),
                                    [key](const Definition& entry) { return entry.key == key; });
    // A key added to the enum needs a row in the table; without one, its first use ends the
    // program here.
    if (found == table.cend())
        qFatal("Preferences: a key has no definition");
    return *found;
}

Preferences::Preferences(const QString& path, QObject* parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {
    // Each start() begins the interval anew: changes at 0, 100 and 200 ms give one write at about
    // 500 ms.
    m_write.setSingleShot(true);
    m_write.setInterval(writeDelay);
    connect(&m_write, &QTimer::timeout, this, &Preferences::write);
}

// m_folder is declared before m_settings and so destroyed after it: the settings object is gone
// before its folder is removed.
Preferences::Preferences(std::unique_ptr<QTemporaryDir> folder, const QString& path) : Preferences(path) {
    m_folder = std::move(folder);
}

Preferences::~Preferences() {
    write();
}

void Preferences::write() {
    // The values reach m_settings before m_pending is emptied, so a later read finds the latest
    // one there.
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending)
        m_settings->setValue(pending.key(), pending.value());
    m_pending.clear();
    m_settings->sync();
}

QString Preferences::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/Pacewell/Pacewell.conf"_s;
}

std::unique_ptr<Preferences> Preferences::createTemporary() {
    auto folder = std::make_unique<QTemporaryDir>();
    // Taken before the folder is moved into the constructor, after which `folder` is null.
    const QString path = folder->filePath(u"Pacewell.conf"_s);
    return std::unique_ptr<Preferences>(new Preferences(std::move(folder), path));
}

QString Preferences::path() const {
    return m_settings->fileName();
}

QVariant Preferences::value(Key key) const {
    const Definition& entry = definition(key);
    // A pending change hides the older value in the file. With "abc" stored for obs/port, the
    // conversion below fails and the default 4455 is returned.
    const QVariant stored = m_pending.value(entry.name, m_settings->value(entry.name));
    if (!stored.isValid())
        return entry.defaultValue;
    return converted(stored, entry.type).value_or(entry.defaultValue);
}

void Preferences::setValue(Key key, const QVariant& value) {
    const std::optional<QVariant> typed = converted(value, definition(key).type);
    // Compared with the reading, default included: setting autoAdvance to true when nothing is
    // stored adds no entry. It also stops a receiver that sets the same value again from causing
    // another round of signals.
    if (!typed || *typed == this->value(key))
        return;
    m_pending.insert(definition(key).name, *typed);
    // Kept aside and written soon, not at once: each write replaces the file, and dragging the text-size
    // slider makes dozens of changes a second. A crash loses at most the last moment's choice.
    m_write.start();
    // Comes after the insertion, so that receivers reading the key back get the new value although
    // the file still has the old one.
    announce(key);
}

// Also true for a stored value that cannot be read as the key's type, for which value() gives the
// default.
bool Preferences::isStored(Key key) const {
    return m_pending.contains(definition(key).name) || m_settings->contains(definition(key).name);
}

// The limits apply on reading only: setScriptTextSize(60) stores 60, while this getter and
// scriptTextSizeChanged() give 40.
double Preferences::scriptTextSize() const {
    return std::clamp(value(Key::ScriptTextSize).toDouble(), smallestScriptTextSize, largestScriptTextSize);
}

void Preferences::setScriptTextSize(double points) {
    setValue(Key::ScriptTextSize, points);
}

bool Preferences::autoAdvance() const {
    return value(Key::AutoAdvance).toBool();
}

void Preferences::setAutoAdvance(bool autoAdvance) {
    setValue(Key::AutoAdvance, autoAdvance);
}

QString Preferences::appearance() const {
    return value(Key::Appearance).toString();
}

void Preferences::setAppearance(const QString& appearance) {
    setValue(Key::Appearance, appearance);
}

bool Preferences::countOvertime() const {
    return value(Key::CountOvertime).toBool();
}

void Preferences::setCountOvertime(bool count) {
    setValue(Key::CountOvertime, count);
}

// From here on the getters have no setter beside them: such a key is changed through setValue(),
// which checks the type.
bool Preferences::obsEnabled() const {
    return value(Key::ObsEnabled).toBool();
}

QString Preferences::obsHost() const {
    return value(Key::ObsHost).toString();
}

int Preferences::obsPort() const {
    return value(Key::ObsPort).toInt();
}

bool Preferences::obsStartRecording() const {
    return value(Key::ObsStartRecording).toBool();
}

bool Preferences::obsSaveChapters() const {
    return value(Key::ObsSaveChapters).toBool();
}

bool Preferences::viewerEnabled() const {
    return value(Key::ViewerEnabled).toBool();
}

bool Preferences::viewerControl() const {
    return value(Key::ViewerControl).toBool();
}

int Preferences::viewerPort() const {
    return value(Key::ViewerPort).toInt();
}

double Preferences::roughCutHandle() const {
    return value(Key::RoughCutHandle).toDouble();
}

QString Preferences::stageScreen() const {
    return value(Key::StageScreen).toString();
}

double Preferences::stageTextSize() const {
    return value(Key::StageTextSize).toDouble();
}

bool Preferences::stageMirror() const {
    return value(Key::StageMirror).toBool();
}

bool Preferences::readingGuide() const {
    return value(Key::ReadingGuide).toBool();
}

int Preferences::guideHeight() const {
    return value(Key::GuideHeight).toInt();
}

bool Preferences::speakingRateByHand() const {
    return value(Key::SpeakingRateByHand).toBool();
}

int Preferences::speakingRate() const {
    return value(Key::SpeakingRate).toInt();
}

// Sends the key's own signal first, where it has one, then changed() for every key. The other keys
// are listed instead of caught by a default, so that a compiler checking enum switches can point
// out a new one.
void Preferences::announce(Key key) {
    switch (key) {
    case Key::ScriptTextSize:
        Q_EMIT scriptTextSizeChanged(scriptTextSize());
        break;
    case Key::AutoAdvance:
        Q_EMIT autoAdvanceChanged(autoAdvance());
        break;
    case Key::Appearance:
        Q_EMIT appearanceChanged(appearance());
        break;
    case Key::CountOvertime:
        Q_EMIT countOvertimeChanged(countOvertime());
        break;
    case Key::ObsEnabled:
    case Key::ObsHost:
    case Key::ObsPort:
    case Key::ObsStartRecording:
    case Key::ObsSaveChapters:
    case Key::ViewerEnabled:
    case Key::ViewerControl:
    case Key::ViewerPort:
    case Key::RoughCutHandle:
    case Key::StageScreen:
    case Key::StageTextSize:
    case Key::StageMirror:
    case Key::ReadingGuide:
    case Key::GuideHeight:
    case Key::SpeakingRateByHand:
    case Key::SpeakingRate:
        break;
    }
    Q_EMIT changed(key);
}
