/*
 * Switches the clock page for other devices on or off and shows how to reach it: its address, a QR
 * code of that address and the state of the paired devices. The switches and the port only write
 * preferences; what is being served comes back from ViewerService through statusChanged.
 * showStatus ends in showAddresses, which ends in showCode, so that text, list and code are
 * redrawn together. Showing the section enters that chain at showAddresses, and choosing another
 * address enters it at showCode. The copy button and the code both take their text from
 * shownAddress.
 */
#include "ui/settings/ViewerSettings.h"

#include "platform/Clipboard.h"
#include "platform/Preferences.h"
#include "platform/QrCode.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "remote/ViewerService.h"
#include "ui/settings/ReadingSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int rowSpacing = 10;
// The size of one QR module in logical pixels; showCode scales it to the screen.
constexpr int modulePixels = 4;
// Ports below this are privileged on Unix-like systems, where an ordinary program usually cannot
// listen on them.
constexpr int lowestPort = 1024;

// Plain text keeps anything that looks like markup in a message from being interpreted. An opacity
// of 1.0 leaves the label's normal colour alone.
QLabel* noteLabel(QWidget* parent, double opacity = 1.0) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Typography::apply(label, TextStyle::Callout);
    if (opacity < 1.0)
        TextTone::translucent(label, opacity);
    return label;
}

} // namespace

ViewerSettings::ViewerSettings(Preferences& preferences, ViewerService& service,
                               std::function<QList<QHostAddress>()> addresses, QWidget* parent)
    : QWidget(parent), m_preferences(preferences), m_service(service), m_addresses(std::move(addresses)) {
    build();
    showPreferences();
    showStatus();
    connectControls();
}

void ViewerSettings::build() {
    setFixedWidth(ReadingSettings::formWidth);
    auto* group = new QGroupBox(tr("Other devices"), this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(rowSpacing);

    m_enabled = new QCheckBox(tr("Show on another device"), group);
    form->addRow(m_enabled);
    QLabel* about = noteLabel(group, 0.8);
    about->setText(tr("A phone or tablet on the same network shows the clock in its browser."));
    form->addRow(about);
    m_control = new QCheckBox(tr("Allow control from paired devices"), group);
    form->addRow(m_control);
    m_port = new QSpinBox(group);
    m_port->setRange(lowestPort, 65535);
    m_port->setAccessibleName(tr("Viewer port"));
    form->addRow(tr("Port"), m_port);

    m_status = noteLabel(group);
    m_status->setAccessibleName(tr("Viewer status"));
    form->addRow(m_status);
    m_address = noteLabel(group);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_address->setAccessibleName(tr("Page address"));
    form->addRow(m_address);
    m_choice = new QComboBox(group);
    m_choice->setAccessibleName(tr("Page address"));
    form->addRow(m_choice);
    // The code beside its buttons, so that the section stays short.
    auto* pairing = new QHBoxLayout;
    m_code = new QLabel(group);
    m_code->setAccessibleName(tr("QR code of the page address"));
    m_code->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    pairing->addWidget(m_code);
    auto* beside = new QVBoxLayout;
    m_copy = new QPushButton(tr("Copy address"), group);
    m_forget = new QPushButton(tr("Forget paired devices"), group);
    beside->addWidget(m_copy);
    beside->addWidget(m_forget);
    m_devices = noteLabel(group, 0.8);
    m_devices->setAccessibleName(tr("Paired devices"));
    beside->addWidget(m_devices);
    beside->addStretch();
    pairing->addLayout(beside, 1);
    form->addRow(pairing);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void ViewerSettings::connectControls() {
    using Key = Preferences::Key;
    connect(m_enabled, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::ViewerEnabled, on); });
    connect(m_control, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::ViewerControl, on); });
    // Comes when the user presses Return or leaves the field, so the digits typed on the way to a
    // port are not each stored. setValue does not emit it, which is why showPreferences blocks the
    // two switches but not this field.
    connect(m_port, &QSpinBox::editingFinished, this,
            [this] { m_preferences.setValue(Key::ViewerPort, m_port->value()); });
    connect(m_choice, &QComboBox::currentIndexChanged, this, &ViewerSettings::showCode);
    connect(m_copy, &QPushButton::clicked, this, [this] { Clipboard::setText(shownAddress()); });
    connect(m_forget, &QPushButton::clicked, this, [this] {
        m_service.forgetDevices();
        // Set after forgetDevices, so that a statusChanged emitted during that call cannot replace
        // the message.
        m_devices->setText(tr("Paired devices forgotten: scan the new code on each device."));
        // showStatus hides this label while there is no port, yet the button needs only status.on,
        // so the label may be hidden here.
        m_devices->show();
    });
    connect(&m_preferences, &Preferences::changed, this, &ViewerSettings::showPreferences);
    connect(&m_service, &ViewerService::statusChanged, this, &ViewerSettings::showStatus);
}

void ViewerSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The machine may have joined or left a network since the section was last shown.
    showAddresses();
}

void ViewerSettings::focusFirst() {
    m_enabled->setFocus(Qt::OtherFocusReason);
}

void ViewerSettings::showPreferences() {
    const QSignalBlocker blockers[] = {QSignalBlocker(m_enabled), QSignalBlocker(m_control)};
    m_enabled->setChecked(m_preferences.viewerEnabled());
    m_control->setChecked(m_preferences.viewerControl());
    // Every preference change lands here, so a field in use keeps what the user is typing.
    if (!m_port->hasFocus())
        m_port->setValue(m_preferences.viewerPort());
}

void ViewerSettings::showStatus() {
    const ViewerService::Status status = m_service.status();
    m_forget->setEnabled(status.on);
    // The first match wins: a pairing that could not be saved is reported ahead of the number of
    // viewers.
    if (!status.port)
        m_devices->clear();
    else if (!m_service.pairingKept())
        m_devices->setText(tr("The pairing could not be saved: devices must scan the code again after "
                              "Pacewell restarts."));
    else if (status.viewers > 0)
        m_devices->setText(tr("Devices showing the clock: %1").arg(status.viewers));
    else
        m_devices->setText(tr("No device is showing the clock yet."));
    m_devices->setVisible(!m_devices->text().isEmpty());
    showAddresses();
}

void ViewerSettings::showAddresses() {
    const ViewerService::Status status = m_service.status();
    // The machine's addresses are looked up only while there is a port; otherwise the list stays
    // empty, and the address and its code disappear.
    QList<QHostAddress> hosts = status.port ? m_addresses() : QList<QHostAddress>();
    const bool offline = status.port && hosts.isEmpty();
    // Without a network only a browser on this machine can open the page.
    if (offline)
        hosts << QHostAddress(QHostAddress::LocalHost);
    // Taken before the list is cleared, so that the user's address stays chosen if the machine
    // still has it. Otherwise findData gives -1 and the first address is selected, the best one in
    // the order the constructor asks for.
    const QVariant chosen = m_choice->currentData();
    {
        // The refill changes the current index several times; showCode runs once at the end
        // instead.
        const QSignalBlocker blocker(m_choice);
        m_choice->clear();
        for (const QHostAddress& host : hosts)
            m_choice->addItem(m_service.address(host).toString(), QVariant::fromValue(host));
        m_choice->setCurrentIndex(std::max(0, m_choice->findData(chosen)));
    }
    // Two or more addresses show the list, exactly one shows as text, and none shows neither. The
    // list is filled even while hidden, because shownAddress reads from it.
    m_choice->setVisible(hosts.size() > 1);
    m_address->setText(hosts.size() == 1 ? m_choice->itemText(0) : QString());
    m_address->setVisible(hosts.size() == 1);
    m_copy->setVisible(status.port.has_value());
    // A problem reported by the service outranks advice about the network.
    if (!status.problem.isEmpty())
        m_status->setText(status.problem);
    else if (offline)
        m_status->setText(
            tr("This computer is on no network. Connect it to the network of the phone or tablet."));
    else if (status.port)
        m_status->setText(tr("On a phone or tablet on the same network, scan the code or open:"));
    else
        m_status->clear();
    m_status->setVisible(!m_status->text().isEmpty());
    showCode();
}

void ViewerSettings::showCode() {
    const QString address = shownAddress();
    // No address, or one that cannot be encoded, leaves no code; the label is then hidden and
    // emptied.
    const std::optional<QrCode> code = address.isEmpty() ? std::nullopt : QrCode::encode(address.toUtf8());
    m_code->setVisible(code.has_value());
    if (!code)
        return m_code->clear();
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels with a whole number for each module. At a ratio of 1.5 that is 6
    // pixels, shown as 4 logical ones; at 1.3 the product 5.2 is rounded up to 6.
    QImage image = code->image(int(std::ceil(modulePixels * ratio)));
    image.setDevicePixelRatio(ratio);
    m_code->setPixmap(QPixmap::fromImage(std::move(image)));
}

// Checks the port as well as the list, since the service can stop before showAddresses has emptied
// the list.
QString ViewerSettings::shownAddress() const {
    if (!m_service.status().port || m_choice->count() == 0)
        return {};
    return m_choice->itemText(std::max(0, m_choice->currentIndex()));
}
