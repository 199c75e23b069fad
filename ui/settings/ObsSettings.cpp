/*
 * Builds the form for the OBS link and ties it to two sources: the preferences hold the switches,
 * host and port, while the connection holds the password, its notice and the link's status. Edits
 * go straight to their source, and the change signals of both sources lead back to showPreferences
 * or showStatus, which fill the form again. Signal blocking and focus checks keep that return path
 * from storing values again or disturbing someone who is typing.
 */
#include "ui/settings/ObsSettings.h"

#include "platform/Preferences.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "remote/ObsConnection.h"
#include "ui/settings/ReadingSettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int rowSpacing = 12;

QLabel* noteLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    // Plain text shows any markup in a status or notice literally instead of rendering it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(name);
    Typography::apply(label, TextStyle::Callout);
    return label;
}

} // namespace

ObsSettings::ObsSettings(Preferences& preferences, ObsConnection& connection, QWidget* parent)
    : QWidget(parent), m_preferences(preferences), m_connection(connection) {
    // The password is loaded before showPreferences puts it in its field. The controls are null
    // until build has run, so build must come before the two show methods and connectControls.
    m_connection.loadPassword();
    build();
    showPreferences();
    showStatus();
    connectControls();
}

void ObsSettings::build() {
    setFixedWidth(ReadingSettings::formWidth);
    auto* group = new QGroupBox(tr("OBS"), this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(rowSpacing);

    m_enabled = new QCheckBox(tr("Connect to OBS"), group);
    form->addRow(m_enabled);
    m_host = new QLineEdit(group);
    m_host->setAccessibleName(tr("OBS host"));
    form->addRow(tr("Host"), m_host);
    m_port = new QSpinBox(group);
    // Port 0 cannot be entered, and the spin box would show a stored value outside the range as
    // the nearest end.
    m_port->setRange(1, 65535);
    m_port->setAccessibleName(tr("OBS port"));
    form->addRow(tr("Port"), m_port);
    m_password = new QLineEdit(group);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setAccessibleName(tr("OBS password"));
    form->addRow(tr("Password"), m_password);
    m_passwordNotice = noteLabel(group, tr("Password storage"));
    form->addRow(m_passwordNotice);
    m_startRecording = new QCheckBox(tr("Start OBS recording with Start"), group);
    form->addRow(m_startRecording);
    m_saveChapters = new QCheckBox(tr("Save chapters beside recordings"), group);
    form->addRow(m_saveChapters);
    m_status = noteLabel(group, tr("OBS status"));
    TextTone::translucent(m_status, 0.8);
    form->addRow(m_status);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void ObsSettings::connectControls() {
    using Key = Preferences::Key;
    connect(m_enabled, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::ObsEnabled, on); });
    connect(m_startRecording, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::ObsStartRecording, on); });
    connect(m_saveChapters, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::ObsSaveChapters, on); });
    // The text fields store on editingFinished, which comes with Return or when the field is left,
    // so a half-typed host is not stored at each key. Spaces around the host are dropped: " studio
    // " is stored as "studio".
    connect(m_host, &QLineEdit::editingFinished, this,
            [this] { m_preferences.setValue(Key::ObsHost, m_host->text().trimmed()); });
    connect(m_port, &QSpinBox::editingFinished, this,
            [this] { m_preferences.setValue(Key::ObsPort, m_port->value()); });
    connect(m_password, &QLineEdit::editingFinished, this,
            [this] { m_connection.setPassword(m_password->text()); });
    // The changed signal names a key, which is ignored here: a change to any preference refreshes
    // all the controls.
    connect(&m_preferences, &Preferences::changed, this, &ObsSettings::showPreferences);
    connect(&m_connection, &ObsConnection::passwordChanged, this, &ObsSettings::showPreferences);
    connect(&m_connection, &ObsConnection::passwordNoticeChanged, this, &ObsSettings::showStatus);
    connect(&m_connection.link(), &ObsLink::statusChanged, this, &ObsSettings::showStatus);
}

void ObsSettings::showPreferences() {
    // Setting a check box from code emits toggled just as a click does, which would write the
    // value back to the preferences. The fields need no blocker because setText and setValue do
    // not emit editingFinished.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_enabled), QSignalBlocker(m_startRecording),
                                       QSignalBlocker(m_saveChapters)};
    m_enabled->setChecked(m_preferences.obsEnabled());
    m_startRecording->setChecked(m_preferences.obsStartRecording());
    m_saveChapters->setChecked(m_preferences.obsSaveChapters());
    // A field with the focus is left alone, so a change made elsewhere cannot replace what is
    // being typed. The port and the password follow the same rule.
    if (!m_host->hasFocus())
        m_host->setText(m_preferences.obsHost());
    if (!m_port->hasFocus())
        m_port->setValue(m_preferences.obsPort());
    if (!m_password->hasFocus())
        m_password->setText(m_connection.password());
}

void ObsSettings::showStatus() {
    m_status->setText(m_connection.link().statusText());
    // A line with nothing to say is hidden, and comes back once its text is no longer empty.
    m_status->setVisible(!m_status->text().isEmpty());
    m_passwordNotice->setText(m_connection.passwordNotice());
    m_passwordNotice->setVisible(!m_passwordNotice->text().isEmpty());
}
