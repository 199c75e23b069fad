<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ChapterFiles</name>
    <message>
        <source>Every chapter file name beside “%1” is taken.</source>
        <translation>Jeder Name für Kapiteldateien neben „%1“ ist bereits vergeben.</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>“%1” (%2 s)</source>
        <translation>„%1“ (%2 s)</translation>
    </message>
    <message numerus="yes">
        <source>YouTube needs every chapter to last at least %1 seconds; %n are shorter, among them %2.</source>
        <translation>
            <numerusform>YouTube verlangt, dass jedes Kapitel mindestens %1 Sekunden dauert; %n ist kürzer, darunter %2.</numerusform>
            <numerusform>YouTube verlangt, dass jedes Kapitel mindestens %1 Sekunden dauert; %n sind kürzer, darunter %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>YouTube needs every chapter to last at least %1 seconds; shorter: %2.</source>
        <translation>YouTube verlangt, dass jedes Kapitel mindestens %1 Sekunden dauert; kürzer sind: %2.</translation>
    </message>
    <message>
        <source>YouTube shows chapters only when there are at least %1; this list has %2.</source>
        <translation>YouTube zeigt Kapitel erst ab %1 Stück an; diese Liste hat %2.</translation>
    </message>
</context>
<context>
    <name>ChaptersSheet</name>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>WebVTT (*.vtt)</source>
        <translation>WebVTT (*.vtt)</translation>
    </message>
    <message>
        <source>FFmpeg metadata (*.txt)</source>
        <translation>FFmpeg-Metadaten (*.txt)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Export chapters</source>
        <translation>Kapitel exportieren</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Chapters from</source>
        <translation>Kapitel aus</translation>
    </message>
    <message>
        <source>The last take</source>
        <translation>Letzte Aufnahme</translation>
    </message>
    <message>
        <source>The planned timings</source>
        <translation>Geplante Zeiten</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>YouTube description</source>
        <translation>YouTube-Beschreibung</translation>
    </message>
    <message>
        <source>WebVTT</source>
        <translation>WebVTT</translation>
    </message>
    <message>
        <source>FFmpeg metadata</source>
        <translation>FFmpeg-Metadaten</translation>
    </message>
    <message>
        <source>Podcasting 2.0 JSON</source>
        <translation>Podcasting 2.0 JSON</translation>
    </message>
    <message>
        <source>Keep paused time in</source>
        <translation>Pausenzeit einrechnen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Sichern …</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 Kapitel</translation>
    </message>
    <message>
        <source>Could not save the chapters.</source>
        <translation>Die Kapitel konnten nicht gesichert werden.</translation>
    </message>
</context>
<context>
    <name>ClockDisplay</name>
    <message>
        <source>%1 seconds remaining</source>
        <translation>Noch %1 Sekunden</translation>
    </message>
    <message>
        <source>%1 seconds over</source>
        <translation>%1 Sekunden überzogen</translation>
    </message>
</context>
<context>
    <name>ClockFace</name>
    <message>
        <source>%1 seconds over</source>
        <translation>%1 Sekunden überzogen</translation>
    </message>
    <message>
        <source>%1 seconds remaining</source>
        <translation>Noch %1 Sekunden</translation>
    </message>
    <message>
        <source>Script complete</source>
        <translation>Skript abgeschlossen</translation>
    </message>
    <message>
        <source>Create a script to begin</source>
        <translation>Legen Sie ein Skript an, um zu beginnen</translation>
    </message>
    <message>
        <source>All sections finished</source>
        <translation>Alle Abschnitte beendet</translation>
    </message>
    <message>
        <source>Section %1 of %2</source>
        <translation>Abschnitt %1 von %2</translation>
    </message>
    <message>
        <source>Next: %1 · %2</source>
        <translation>Als Nächstes: %1 · %2</translation>
    </message>
    <message>
        <source>Ready to replay</source>
        <translation>Bereit zum erneuten Abspielen</translation>
    </message>
    <message>
        <source>Final section</source>
        <translation>Letzter Abschnitt</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Keeps you on pace while you record from a prepared script.</source>
        <translation>Hält Sie im Takt, während Sie nach einem vorbereiteten Skript aufnehmen.</translation>
    </message>
    <message>
        <source>A Markdown script.</source>
        <translation>Ein Skript im Markdown-Format.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[Datei]</translation>
    </message>
    <message>
        <source>Name one Markdown file at a time.</source>
        <translation>Geben Sie jeweils nur eine Markdown-Datei an.</translation>
    </message>
</context>
<context>
    <name>CountdownDots</name>
    <message>
        <source>Section ending soon</source>
        <translation>Abschnitt endet gleich</translation>
    </message>
</context>
<context>
    <name>CutRender</name>
    <message>
        <source>Could not make a folder for the cut&apos;s work files: %1.</source>
        <translation>Für die Arbeitsdateien des Schnitts konnte kein Ordner angelegt werden: %1.</translation>
    </message>
    <message>
        <source>Rendering needs FFmpeg, which is not installed: install the ffmpeg package and try again.</source>
        <translation>Zum Rendern wird FFmpeg gebraucht, das nicht installiert ist: Installieren Sie das Paket ffmpeg und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>FFmpeg stopped before the cut was complete.</source>
        <translation>FFmpeg hat aufgehört, bevor der Schnitt fertig war.</translation>
    </message>
    <message>
        <source>FFmpeg could not render the cut: %1.</source>
        <translation>FFmpeg konnte den Schnitt nicht rendern: %1.</translation>
    </message>
    <message>
        <source>Every name for the rendered cut beside the video is taken.</source>
        <translation>Jeder Name für den gerenderten Schnitt neben dem Video ist bereits vergeben.</translation>
    </message>
</context>
<context>
    <name>DesktopServices</name>
    <message>
        <source>Could not open the folder %1.</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Could not open your mail program. Write to %1.</source>
        <translation>Ihr E-Mail-Programm konnte nicht geöffnet werden. Schreiben Sie an %1.</translation>
    </message>
    <message>
        <source>No mail program is set up on this computer. Write to %1.</source>
        <translation>Auf diesem Computer ist kein E-Mail-Programm eingerichtet. Schreiben Sie an %1.</translation>
    </message>
</context>
<context>
    <name>DropOverlay</name>
    <message>
        <source>Drop Markdown to preview script</source>
        <translation>Markdown-Datei ablegen, um das Skript anzusehen</translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>Edit script</source>
        <translation>Skript bearbeiten</translation>
    </message>
    <message>
        <source>Script name</source>
        <translation>Skriptname</translation>
    </message>
    <message>
        <source>Add section</source>
        <translation>Abschnitt hinzufügen</translation>
    </message>
    <message>
        <source>Markdown table to import</source>
        <translation>Zu importierende Markdown-Tabelle</translation>
    </message>
    <message>
        <source>Import table</source>
        <translation>Tabelle importieren</translation>
    </message>
    <message>
        <source>Paste Section | Time | Script, starting at 0:00 with continuous ranges. Import replaces this draft’s sections.</source>
        <translation>Fügen Sie Section | Time | Script ein, beginnend bei 0:00 mit lückenlosen Zeitspannen. Der Import ersetzt die Abschnitte dieses Entwurfs.</translation>
    </message>
    <message>
        <source>Import a pasted Markdown table</source>
        <translation>Eine eingefügte Markdown-Tabelle importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save script</source>
        <translation>Skript sichern</translation>
    </message>
    <message>
        <source>Discard changes to this draft?</source>
        <translation>Änderungen an diesem Entwurf verwerfen?</translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message>
        <source>The save was interrupted before it finished.</source>
        <translation>Das Sichern wurde unterbrochen, bevor es abgeschlossen war.</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Wird gesichert …</translation>
    </message>
    <message>
        <source>1–3,600 seconds per section · up to 1,000 sections · 24 hours total</source>
        <translation>1–3.600 Sekunden je Abschnitt · bis zu 1.000 Abschnitte · 24 Stunden insgesamt</translation>
    </message>
    <message>
        <source>Could not save. Your draft is still here. %1</source>
        <translation>Sichern fehlgeschlagen. Ihr Entwurf ist noch da. %1</translation>
    </message>
    <message>
        <source>Fit times to the text</source>
        <translation>Zeiten an den Text anpassen</translation>
    </message>
    <message>
        <source>Sets each section&apos;s seconds to how long its text takes to say at %1 words a minute, rounded up to 5 seconds. Nothing is saved until you save the script.</source>
        <translation>Setzt die Sekunden jedes Abschnitts auf die Zeit, die sein Text bei %1 Wörtern pro Minute zum Sprechen braucht, aufgerundet auf 5 Sekunden. Gesichert wird erst, wenn Sie das Skript sichern.</translation>
    </message>
</context>
<context>
    <name>EditorDraft</name>
    <message>
        <source>Section %1: enter a whole number from 1 to 3,600 seconds.</source>
        <translation>Abschnitt %1: Geben Sie eine ganze Zahl von 1 bis 3.600 Sekunden ein.</translation>
    </message>
    <message>
        <source>Section %1</source>
        <translation>Abschnitt %1</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n sections.</source>
        <translation>
            <numerusform>%n Abschnitt importiert.</numerusform>
            <numerusform>%n Abschnitte importiert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditorSectionRow</name>
    <message>
        <source>Section title</source>
        <translation>Abschnittstitel</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Remove section</source>
        <translation>Abschnitt entfernen</translation>
    </message>
    <message>
        <source>Duration for %1, in seconds</source>
        <translation>Dauer von %1 in Sekunden</translation>
    </message>
    <message>
        <source>Remove section %1</source>
        <translation>Abschnitt %1 entfernen</translation>
    </message>
    <message>
        <source>Script text for %1</source>
        <translation>Skripttext für %1</translation>
    </message>
    <message>
        <source>About %1 to say</source>
        <translation>Etwa %1 zum Sprechen</translation>
    </message>
    <message>
        <source>The text takes longer to say than the section&apos;s time.</source>
        <translation>Der Text braucht zum Sprechen länger als die Zeit des Abschnitts.</translation>
    </message>
</context>
<context>
    <name>FileButtons</name>
    <message>
        <source>Import Markdown…</source>
        <translation>Markdown importieren …</translation>
    </message>
    <message>
        <source>Script format &amp; prompt</source>
        <translation>Skriptformat &amp; Prompt</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren …</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Markdown (*.md *.markdown)</source>
        <translation>Markdown (*.md *.markdown)</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>Videos (*.mkv *.mp4 *.mov *.webm *.flv *.ts *.m4v)</source>
        <translation>Videos (*.mkv *.mp4 *.mov *.webm *.flv *.ts *.m4v)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>FileSystem</name>
    <message>
        <source>Could not read “%1”: %2.</source>
        <translation>„%1“ konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Could not write “%1”: %2.</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Could not create the folder “%1”: %2.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written; the disk may be full</source>
        <translation>nur %1 von %2 Bytes konnten geschrieben werden; der Datenträger ist vielleicht voll</translation>
    </message>
    <message>
        <source>Could not rename “%1”: %2.</source>
        <translation>„%1“ konnte nicht umbenannt werden: %2.</translation>
    </message>
    <message>
        <source>Could not set aside the take file “%1”: %2.</source>
        <translation>Die Aufnahmedatei „%1“ konnte nicht beiseitegelegt werden: %2.</translation>
    </message>
</context>
<context>
    <name>FormatHelp</name>
    <message>
        <source>Script format &amp; prompt</source>
        <translation>Skriptformat &amp; Prompt</translation>
    </message>
    <message>
        <source>Copy this prompt into your writing assistant, replace the brief, and save its output as a .md file. Drop that file into Pacewell to preview and save it.</source>
        <translation>Kopieren Sie diesen Prompt in Ihren Schreibassistenten, ersetzen Sie die Kurzbeschreibung und sichern Sie die Antwort als .md-Datei. Legen Sie diese Datei in Pacewell ab, um sie anzusehen und zu sichern.</translation>
    </message>
    <message>
        <source>Copy prompt</source>
        <translation>Prompt kopieren</translation>
    </message>
    <message>
        <source>Save example .md…</source>
        <translation>Beispiel-.md sichern …</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Prompt copied</source>
        <translation>Prompt kopiert</translation>
    </message>
    <message>
        <source>Could not save the example file.</source>
        <translation>Die Beispieldatei konnte nicht gesichert werden.</translation>
    </message>
</context>
<context>
    <name>JsonCursor</name>
    <message>
        <source>the text ends too early</source>
        <translation>der Text endet zu früh</translation>
    </message>
    <message>
        <source>unexpected character</source>
        <translation>unerwartetes Zeichen</translation>
    </message>
    <message>
        <source>a string is not valid UTF-8</source>
        <translation>eine Zeichenkette ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>invalid escape in a string</source>
        <translation>ungültige Escape-Sequenz in einer Zeichenkette</translation>
    </message>
    <message>
        <source>an unpaired surrogate escape in a string</source>
        <translation>ein unpaariges Surrogat-Escape in einer Zeichenkette</translation>
    </message>
    <message>
        <source>a control character inside a string</source>
        <translation>ein Steuerzeichen in einer Zeichenkette</translation>
    </message>
    <message>
        <source>invalid number</source>
        <translation>ungültige Zahl</translation>
    </message>
    <message>
        <source>values are nested too deeply</source>
        <translation>Werte sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>unexpected text after the end</source>
        <translation>unerwarteter Text nach dem Ende</translation>
    </message>
    <message>
        <source>The library is not valid JSON: it is empty.</source>
        <translation>Die Bibliothek ist kein gültiges JSON: Sie ist leer.</translation>
    </message>
    <message>
        <source>The library is not valid JSON: it starts with a byte-order mark, which a library file may not have.</source>
        <translation>Die Bibliothek ist kein gültiges JSON: Sie beginnt mit einer Byte-Order-Markierung, die eine Bibliotheksdatei nicht haben darf.</translation>
    </message>
    <message>
        <source>The library is not valid JSON: %1 at line %2, column %3 (byte %4).</source>
        <translation>Die Bibliothek ist kein gültiges JSON: %1 in Zeile %2, Spalte %3 (Byte %4).</translation>
    </message>
</context>
<context>
    <name>KeychainSecretStore</name>
    <message>
        <source>No secret store answered, so the password is kept only until Pacewell quits.</source>
        <translation>Kein Schlüsselbund hat geantwortet, daher wird das Passwort nur bis zum Beenden von Pacewell behalten.</translation>
    </message>
</context>
<context>
    <name>LibraryPane</name>
    <message>
        <source>New script</source>
        <translation>Neues Skript</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete script</source>
        <translation>Skript löschen</translation>
    </message>
    <message>
        <source>Saved script</source>
        <translation>Gesichertes Skript</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>Drop a .md file here to preview a new script.</source>
        <translation>Legen Sie hier eine .md-Datei ab, um ein neues Skript anzusehen.</translation>
    </message>
    <message>
        <source>Script library</source>
        <translation>Skriptbibliothek</translation>
    </message>
    <message>
        <source>Loading scripts…</source>
        <translation>Skripte werden geladen …</translation>
    </message>
    <message>
        <source>%1 sections · %2 total</source>
        <translation>%1 Abschnitte · %2 insgesamt</translation>
    </message>
</context>
<context>
    <name>LibrarySectionList</name>
    <message>
        <source>No scripts</source>
        <translation>Keine Skripte</translation>
    </message>
    <message>
        <source>Create a script or import Markdown to begin.</source>
        <translation>Legen Sie ein Skript an oder importieren Sie Markdown, um zu beginnen.</translation>
    </message>
</context>
<context>
    <name>LibrarySectionRow</name>
    <message>
        <source>No script text</source>
        <translation>Kein Skripttext</translation>
    </message>
    <message>
        <source>Current section</source>
        <translation>Aktueller Abschnitt</translation>
    </message>
    <message>
        <source>Cue this section and pause playback</source>
        <translation>Zu diesem Abschnitt springen und die Wiedergabe anhalten</translation>
    </message>
    <message>
        <source>Current section. </source>
        <translation>Aktueller Abschnitt. </translation>
    </message>
    <message>
        <source>%1, %2 seconds. %3</source>
        <translation>%1, %2 Sekunden. %3</translation>
    </message>
</context>
<context>
    <name>LibraryState</name>
    <message>
        <source>Could not read saved scripts. Your original file has been kept. %1</source>
        <translation>Die gesicherten Skripte konnten nicht gelesen werden. Ihre ursprüngliche Datei wurde behalten. %1</translation>
    </message>
    <message>
        <source>A new library is ready. Your original file is preserved at %1.</source>
        <translation>Eine neue Bibliothek ist bereit. Ihre ursprüngliche Datei liegt weiterhin unter %1.</translation>
    </message>
    <message>
        <source>Recovery failed. The original library has not been discarded. %1</source>
        <translation>Die Wiederherstellung ist fehlgeschlagen. Die ursprüngliche Bibliothek wurde nicht verworfen. %1</translation>
    </message>
    <message>
        <source>Could not delete the script. %1</source>
        <translation>Das Skript konnte nicht gelöscht werden. %1</translation>
    </message>
    <message>
        <source>Wait for the library to finish loading or saving. Recover an unreadable library before editing.</source>
        <translation>Warten Sie, bis die Bibliothek fertig geladen oder gesichert ist. Stellen Sie eine unlesbare Bibliothek wieder her, bevor Sie bearbeiten.</translation>
    </message>
    <message>
        <source>Could not undo deletion. %1</source>
        <translation>Das Löschen konnte nicht widerrufen werden. %1</translation>
    </message>
    <message>
        <source>The library changed on disk; Pacewell merged your change into it.</source>
        <translation>Die Bibliothek wurde auf dem Datenträger geändert; Pacewell hat Ihre Änderung in sie übernommen.</translation>
    </message>
</context>
<context>
    <name>LibraryStorage</name>
    <message>
        <source>The library contains duplicate script identifiers.</source>
        <translation>Die Bibliothek enthält doppelte Skriptkennungen.</translation>
    </message>
    <message>
        <source>The library file kept changing while Pacewell saved your change, so it was not saved. Try again in a moment.</source>
        <translation>Die Bibliotheksdatei änderte sich ständig, während Pacewell Ihre Änderung sicherte, daher wurde sie nicht gesichert. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>“%1” is a folder, not the library file: move or rename the folder so that the library can be kept there.</source>
        <translation>„%1“ ist ein Ordner, nicht die Bibliotheksdatei: Verschieben oder benennen Sie den Ordner um, damit die Bibliothek dort liegen kann.</translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>Pacewell cannot do that now.</source>
        <translation>Pacewell kann das gerade nicht.</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ObsFollower</name>
    <message>
        <source>OBS is not connected, so nothing was started.</source>
        <translation>OBS ist nicht verbunden, daher wurde nichts gestartet.</translation>
    </message>
    <message>
        <source>Saved the chapters beside “%3” as “%1” and “%2”.</source>
        <translation>Die Kapitel wurden neben „%3“ als „%1“ und „%2“ gesichert.</translation>
    </message>
    <message>
        <source>OBS stopped recording by itself, so the countdown was paused and the take ended.</source>
        <translation>OBS hat die Aufzeichnung von selbst beendet, daher wurde der Countdown angehalten und die Aufnahme beendet.</translation>
    </message>
    <message>
        <source>The link to OBS was lost while it recorded, so the countdown was paused and the take ended.</source>
        <translation>Die Verbindung zu OBS ging während der Aufzeichnung verloren, daher wurde der Countdown angehalten und die Aufnahme beendet.</translation>
    </message>
</context>
<context>
    <name>ObsLink</name>
    <message>
        <source>Connecting…</source>
        <translation>Verbinden …</translation>
    </message>
    <message>
        <source>Connected to OBS</source>
        <translation>Mit OBS verbunden</translation>
    </message>
    <message>
        <source>OBS is not running</source>
        <translation>OBS läuft nicht</translation>
    </message>
    <message>
        <source>Wrong OBS password</source>
        <translation>Falsches OBS-Passwort</translation>
    </message>
    <message>
        <source>OBS refused the connection</source>
        <translation>OBS hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>OBS refused the connection: %1</source>
        <translation>OBS hat die Verbindung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The OBS host or port is not valid</source>
        <translation>Host oder Port für OBS ist ungültig</translation>
    </message>
    <message>
        <source>OBS did not start recording (code %1).</source>
        <translation>OBS hat die Aufzeichnung nicht gestartet (Code %1).</translation>
    </message>
    <message>
        <source>OBS did not start recording: %1.</source>
        <translation>OBS hat die Aufzeichnung nicht gestartet: %1.</translation>
    </message>
</context>
<context>
    <name>ObsSettings</name>
    <message>
        <source>OBS</source>
        <translation>OBS</translation>
    </message>
    <message>
        <source>Connect to OBS</source>
        <translation>Mit OBS verbinden</translation>
    </message>
    <message>
        <source>OBS host</source>
        <translation>OBS-Host</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>OBS port</source>
        <translation>OBS-Port</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>OBS password</source>
        <translation>OBS-Passwort</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password storage</source>
        <translation>Passwortspeicher</translation>
    </message>
    <message>
        <source>Start OBS recording with Start</source>
        <translation>OBS-Aufzeichnung mit „Starten“ beginnen</translation>
    </message>
    <message>
        <source>Save chapters beside recordings</source>
        <translation>Kapitel neben Aufzeichnungen sichern</translation>
    </message>
    <message>
        <source>OBS status</source>
        <translation>OBS-Status</translation>
    </message>
</context>
<context>
    <name>OvertimeSettings</name>
    <message>
        <source>Count overtime while holding</source>
        <translation>Überziehung beim Warten zählen</translation>
    </message>
    <message>
        <source>While a section holds at zero, the clock shows how long it has run over.</source>
        <translation>Während ein Abschnitt bei null wartet, zeigt die Uhr, wie lange er bereits überzogen hat.</translation>
    </message>
</context>
<context>
    <name>PaceSettings</name>
    <message>
        <source>Speaking pace</source>
        <translation>Sprechtempo</translation>
    </message>
    <message>
        <source>Words a minute</source>
        <translation>Wörter pro Minute</translation>
    </message>
    <message>
        <source>The editor shows how long each section&apos;s text takes to say at this pace.</source>
        <translation>Der Editor zeigt, wie lange der Text jedes Abschnitts bei diesem Tempo zum Sprechen braucht.</translation>
    </message>
    <message>
        <source>In use: %1 words a minute, the usual pace until your takes tell yours.</source>
        <translation>Verwendet: %1 Wörter pro Minute, das übliche Tempo, bis Ihre Aufnahmen Ihres zeigen.</translation>
    </message>
    <message>
        <source>In use: %1 words a minute, your pace in one section of your recent takes.</source>
        <translation>Verwendet: %1 Wörter pro Minute, Ihr Tempo in einem Abschnitt Ihrer letzten Aufnahmen.</translation>
    </message>
    <message>
        <source>In use: %1 words a minute, your pace in %2 sections of your recent takes.</source>
        <translation>Verwendet: %1 Wörter pro Minute, Ihr Tempo in %2 Abschnitten Ihrer letzten Aufnahmen.</translation>
    </message>
    <message>
        <source>In use: %1 words a minute, as you set it.</source>
        <translation>Verwendet: %1 Wörter pro Minute, wie von Ihnen festgelegt.</translation>
    </message>
    <message>
        <source>Set by hand</source>
        <translation>Selbst festlegen</translation>
    </message>
    <message>
        <source> words a minute</source>
        <translation> Wörter pro Minute</translation>
    </message>
</context>
<context>
    <name>PlatformTexts</name>
    <message>
        <source>Show library in Finder</source>
        <translation>Bibliothek im Finder zeigen</translation>
    </message>
    <message>
        <source>Changes save locally on this Mac.</source>
        <translation>Änderungen werden lokal auf diesem Mac gesichert.</translation>
    </message>
    <message>
        <source>Show library folder</source>
        <translation>Bibliotheksordner zeigen</translation>
    </message>
    <message>
        <source>Changes save locally on this computer.</source>
        <translation>Änderungen werden lokal auf diesem Computer gesichert.</translation>
    </message>
</context>
<context>
    <name>PlaybackControl</name>
    <message>
        <source>%1, section %2 of %3, %4</source>
        <translation>%1, Abschnitt %2 von %3, %4</translation>
    </message>
</context>
<context>
    <name>PlaybackEngine</name>
    <message>
        <source>Complete</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Erneut abspielen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>ReadingSettings</name>
    <message>
        <source>Script text size: %1 pt</source>
        <translation>Schriftgröße des Skripts: %1 pt</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Script text size</source>
        <translation>Schriftgröße des Skripts</translation>
    </message>
    <message>
        <source>Advance sections automatically</source>
        <translation>Automatisch zum nächsten Abschnitt</translation>
    </message>
    <message>
        <source>When off, each section holds at zero until you press Next. The last section waits for Finish.</source>
        <translation>Wenn aus, bleibt jeder Abschnitt bei null stehen, bis Sie „Weiter“ drücken. Der letzte Abschnitt wartet auf „Abschließen“.</translation>
    </message>
</context>
<context>
    <name>RecordingJson</name>
    <message>
        <source>Script %1</source>
        <translation>Skript %1</translation>
    </message>
    <message>
        <source>%1, section %2</source>
        <translation>%1, Abschnitt %2</translation>
    </message>
    <message>
        <source>%1 has no &quot;%2&quot;.</source>
        <translation>%1 hat kein „%2“.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be %3.</source>
        <translation>%1: „%2“ muss %3 sein.</translation>
    </message>
    <message>
        <source>%1 is not a JSON object.</source>
        <translation>%1 ist kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>a UUID such as 3F2504E0-4F89-11D3-9A0C-0305E82C3301</source>
        <translation>eine UUID wie 3F2504E0-4F89-11D3-9A0C-0305E82C3301</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>a whole number of seconds</source>
        <translation>eine ganze Zahl von Sekunden</translation>
    </message>
    <message>
        <source>a list of sections</source>
        <translation>eine Liste von Abschnitten</translation>
    </message>
    <message>
        <source>The library is not a JSON list of scripts.</source>
        <translation>Die Bibliothek ist keine JSON-Liste von Skripten.</translation>
    </message>
</context>
<context>
    <name>RecoveryBanner</name>
    <message>
        <source>Back up original and start a new library…</source>
        <translation>Original sichern und neue Bibliothek anlegen …</translation>
    </message>
    <message>
        <source>Your saved library could not be read. Editing is paused to protect the original file.</source>
        <translation>Ihre gesicherte Bibliothek konnte nicht gelesen werden. Das Bearbeiten ist ausgesetzt, um die ursprüngliche Datei zu schützen.</translation>
    </message>
</context>
<context>
    <name>RemoteClient</name>
    <message>
        <source>Pacewell is not running.</source>
        <translation>Pacewell läuft nicht.</translation>
    </message>
    <message>
        <source>Pacewell did not answer %1.</source>
        <translation>Pacewell hat auf %1 nicht geantwortet.</translation>
    </message>
    <message>
        <source>Pacewell refused %1: the window cannot do that now.</source>
        <translation>Pacewell hat %1 abgelehnt: Das Fenster kann das gerade nicht.</translation>
    </message>
    <message>
        <source>Pacewell cannot reach its window safely, so nothing was sent: %1.</source>
        <translation>Pacewell kann sein Fenster nicht sicher erreichen, daher wurde nichts gesendet: %1.</translation>
    </message>
</context>
<context>
    <name>RemoteCommand</name>
    <message>
        <source>Start, pause or resume the countdown in the running window.</source>
        <translation>Startet den Countdown im laufenden Fenster, hält ihn an oder setzt ihn fort.</translation>
    </message>
    <message>
        <source>Pause the countdown in the running window.</source>
        <translation>Hält den Countdown im laufenden Fenster an.</translation>
    </message>
    <message>
        <source>Go to the next section in the running window.</source>
        <translation>Wechselt im laufenden Fenster zum nächsten Abschnitt.</translation>
    </message>
    <message>
        <source>Go to the previous section in the running window.</source>
        <translation>Wechselt im laufenden Fenster zum vorherigen Abschnitt.</translation>
    </message>
    <message>
        <source>Go back to the first section in the running window.</source>
        <translation>Kehrt im laufenden Fenster zum ersten Abschnitt zurück.</translation>
    </message>
    <message>
        <source>Print the running window&apos;s state in one line.</source>
        <translation>Gibt den Zustand des laufenden Fensters in einer Zeile aus.</translation>
    </message>
    <message>
        <source>Give one of %1 and %2, not both.</source>
        <translation>Geben Sie entweder %1 oder %2 an, nicht beides.</translation>
    </message>
    <message>
        <source>Start the current section again from its full time in the running window.</source>
        <translation>Den aktuellen Abschnitt im laufenden Fenster mit seiner vollen Zeit noch einmal beginnen.</translation>
    </message>
    <message>
        <source>Open or close the stage view of the running window.</source>
        <translation>Die Bühnenansicht des laufenden Fensters öffnen oder schließen.</translation>
    </message>
</context>
<context>
    <name>RoughCut</name>
    <message>
        <source>None of the take&apos;s kept attempts is in the video.</source>
        <translation>Keiner der behaltenen Versuche dieser Aufnahme ist im Video.</translation>
    </message>
</context>
<context>
    <name>RoughCutSheet</name>
    <message>
        <source>YouTube description</source>
        <translation>YouTube-Beschreibung</translation>
    </message>
    <message>
        <source>WebVTT</source>
        <translation>WebVTT</translation>
    </message>
    <message>
        <source>FFmpeg metadata</source>
        <translation>FFmpeg-Metadaten</translation>
    </message>
    <message>
        <source>Podcasting 2.0 JSON</source>
        <translation>Podcasting 2.0 JSON</translation>
    </message>
    <message>
        <source>Export rough cut</source>
        <translation>Rohschnitt exportieren</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Clips of the rough cut</source>
        <translation>Clips des Rohschnitts</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>In the video</source>
        <translation>Im Video</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Rendering</source>
        <translation>Rendern</translation>
    </message>
    <message>
        <source>Rendered the cut as %1.</source>
        <translation>Der Schnitt wurde als %1 gerendert.</translation>
    </message>
    <message>
        <source>Rendering was cancelled; nothing of it was kept.</source>
        <translation>Das Rendern wurde abgebrochen; davon wurde nichts behalten.</translation>
    </message>
    <message>
        <source>No video was recorded with this take through the OBS link: choose the video it is in.</source>
        <translation>Mit dieser Aufnahme wurde über die OBS-Verbindung kein Video aufgezeichnet: Wählen Sie das Video, in dem sie steckt.</translation>
    </message>
    <message>
        <source>The video recorded with this take, %1, is no longer where it was: choose it where it is now.</source>
        <translation>Das mit dieser Aufnahme aufgezeichnete Video %1 ist nicht mehr dort, wo es war: Wählen Sie es dort, wo es jetzt liegt.</translation>
    </message>
    <message>
        <source>None chosen</source>
        <translation>Keines gewählt</translation>
    </message>
    <message>
        <source>Choose video…</source>
        <translation>Video wählen …</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>The take began this far into the video</source>
        <translation>So weit im Video begann die Aufnahme</translation>
    </message>
    <message>
        <source>Take began at</source>
        <translation>Aufnahme begann bei</translation>
    </message>
    <message>
        <source>Handles before and after each cut</source>
        <translation>Zugaben vor und nach jedem Schnitt</translation>
    </message>
    <message>
        <source>Handles</source>
        <translation>Zugaben</translation>
    </message>
    <message>
        <source>MLT project for Shotcut and melt (.mlt)</source>
        <translation>MLT-Projekt für Shotcut und melt (.mlt)</translation>
    </message>
    <message>
        <source>Edit decision list, CMX 3600 (.edl)</source>
        <translation>Schnittliste, CMX 3600 (.edl)</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Render the cut into a new video with FFmpeg</source>
        <translation>Den Schnitt mit FFmpeg in ein neues Video rendern</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Reading the video…</source>
        <translation>Das Video wird gelesen …</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>1 clip, %1 in all.</source>
        <translation>1 Clip, insgesamt %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n clips, %1 in all.</source>
        <translation>
            <numerusform>%n Clip, insgesamt %1.</numerusform>
            <numerusform>%n Clips, insgesamt %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out, as the video does not show them: %1.</source>
        <translation>Ausgelassen, weil das Video sie nicht zeigt: %1.</translation>
    </message>
    <message>
        <source>%1 rough cut</source>
        <translation>%1 Rohschnitt</translation>
    </message>
    <message>
        <source>%1, rough cut</source>
        <translation>%1, Rohschnitt</translation>
    </message>
    <message>
        <source>Every name for the rough cut beside %1 is taken.</source>
        <translation>Jeder Name für den Rohschnitt neben %1 ist bereits vergeben.</translation>
    </message>
    <message>
        <source>Saved beside the video: %1.</source>
        <translation>Neben dem Video gespeichert: %1.</translation>
    </message>
    <message>
        <source>Cancel rendering</source>
        <translation>Rendern abbrechen</translation>
    </message>
</context>
<context>
    <name>ScriptFiles</name>
    <message>
        <source>Untitled script</source>
        <translation>Unbenanntes Skript</translation>
    </message>
    <message>
        <source>Section 1</source>
        <translation>Abschnitt 1</translation>
    </message>
    <message>
        <source>Could not export the script. %1</source>
        <translation>Das Skript konnte nicht exportiert werden. %1</translation>
    </message>
</context>
<context>
    <name>ScriptFormat</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>No script sections found. Use a Markdown table with Section, Time, and Script (or What to show) columns. See Script format &amp; prompt for an example.</source>
        <translation>Keine Skriptabschnitte gefunden. Verwenden Sie eine Markdown-Tabelle mit den Spalten Section, Time und Script (oder What to show). Ein Beispiel finden Sie unter „Skriptformat &amp; Prompt“.</translation>
    </message>
    <message numerus="yes">
        <source>Expected %n columns. Escape a pipe inside text as \|.</source>
        <translation>
            <numerusform>%n Spalte erwartet. Schreiben Sie einen senkrechten Strich im Text als \|.</numerusform>
            <numerusform>%n Spalten erwartet. Schreiben Sie einen senkrechten Strich im Text als \|.</numerusform>
        </translation>
    </message>
    <message>
        <source>Section title must not be empty.</source>
        <translation>Der Abschnittstitel darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Use a positive time range such as 0:00–0:10.</source>
        <translation>Verwenden Sie eine positive Zeitspanne wie 0:00–0:10.</translation>
    </message>
    <message>
        <source>Sections must be continuous; this section should start at %1.</source>
        <translation>Abschnitte müssen lückenlos aufeinander folgen; dieser Abschnitt sollte bei %1 beginnen.</translation>
    </message>
    <message>
        <source>Choose a .md or .markdown file.</source>
        <translation>Wählen Sie eine .md- oder .markdown-Datei.</translation>
    </message>
    <message>
        <source>This file is too large. Choose a Markdown script smaller than 2 MB.</source>
        <translation>Diese Datei ist zu groß. Wählen Sie ein Markdown-Skript unter 2 MB.</translation>
    </message>
    <message>
        <source>Save the Markdown file with UTF-8 encoding and try again.</source>
        <translation>Sichern Sie die Markdown-Datei in UTF-8-Kodierung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Enter a script name.</source>
        <translation>Geben Sie einen Skriptnamen ein.</translation>
    </message>
    <message>
        <source>Use between 1 and 1,000 sections.</source>
        <translation>Verwenden Sie 1 bis 1.000 Abschnitte.</translation>
    </message>
    <message>
        <source>Each section must have a unique identifier.</source>
        <translation>Jeder Abschnitt braucht eine eindeutige Kennung.</translation>
    </message>
    <message>
        <source>Section %1: enter a title.</source>
        <translation>Abschnitt %1: Geben Sie einen Titel ein.</translation>
    </message>
    <message>
        <source>Section %1: use 1–3,600 seconds.</source>
        <translation>Abschnitt %1: Verwenden Sie 1–3.600 Sekunden.</translation>
    </message>
    <message>
        <source>Keep the total script duration within 24 hours.</source>
        <translation>Die Gesamtdauer des Skripts darf 24 Stunden nicht überschreiten.</translation>
    </message>
    <message>
        <source>Script %1: enter a script name.</source>
        <translation>Skript %1: Geben Sie einen Skriptnamen ein.</translation>
    </message>
    <message>
        <source>Script %1: use between 1 and 1,000 sections.</source>
        <translation>Skript %1: Verwenden Sie zwischen 1 und 1.000 Abschnitte.</translation>
    </message>
    <message>
        <source>Script %1: each section must have a unique identifier.</source>
        <translation>Skript %1: Jeder Abschnitt muss eine eindeutige Kennung haben.</translation>
    </message>
    <message>
        <source>Script %1, section %2: enter a title.</source>
        <translation>Skript %1, Abschnitt %2: Geben Sie einen Titel ein.</translation>
    </message>
    <message>
        <source>Script %1, section %2: use 1–3,600 seconds.</source>
        <translation>Skript %1, Abschnitt %2: Verwenden Sie 1–3.600 Sekunden.</translation>
    </message>
    <message>
        <source>Script %1: keep the total script duration within 24 hours.</source>
        <translation>Skript %1: Die Gesamtdauer des Skripts darf 24 Stunden nicht überschreiten.</translation>
    </message>
</context>
<context>
    <name>ScriptProgress</name>
    <message>
        <source>Script progress</source>
        <translation>Skriptfortschritt</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>its folder %1 cannot be looked at: %2</source>
        <translation>sein Ordner %1 lässt sich nicht prüfen: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>its folder %1 belongs to another user</source>
        <translation>sein Ordner %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may enter its folder %1</source>
        <translation>andere Benutzer haben Zugang zu seinem Ordner %1</translation>
    </message>
    <message>
        <source>Pacewell is already running for this library but does not answer. If it has stopped responding, end it, then start Pacewell again.</source>
        <translation>Pacewell läuft bereits mit dieser Bibliothek, antwortet aber nicht. Falls es nicht mehr reagiert, beenden Sie es und starten Sie Pacewell dann erneut.</translation>
    </message>
    <message>
        <source>Pacewell on “%1” is using this library. Quit it there, then start Pacewell again.</source>
        <translation>Pacewell auf „%1“ verwendet diese Bibliothek. Beenden Sie es dort und starten Sie Pacewell dann erneut.</translation>
    </message>
    <message>
        <source>Another Pacewell that this one cannot reach, perhaps in another session, is using this library. Quit it, then start Pacewell again.</source>
        <translation>Ein anderes Pacewell, das von hier aus nicht erreichbar ist, vielleicht in einer anderen Sitzung, verwendet diese Bibliothek. Beenden Sie es und starten Sie Pacewell dann erneut.</translation>
    </message>
    <message>
        <source>another user answers on its channel</source>
        <translation>auf seinem Kanal antwortet ein anderer Benutzer</translation>
    </message>
</context>
<context>
    <name>StageProgress</name>
    <message>
        <source>Script progress</source>
        <translation>Skriptfortschritt</translation>
    </message>
</context>
<context>
    <name>StageSettings</name>
    <message>
        <source>Stage view</source>
        <translation>Bühnenansicht</translation>
    </message>
    <message>
        <source>Stage view screen</source>
        <translation>Bildschirm der Bühnenansicht</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Stage text size</source>
        <translation>Textgröße der Bühnenansicht</translation>
    </message>
    <message>
        <source>Mirror for teleprompter glass</source>
        <translation>Für Teleprompter-Glas spiegeln</translation>
    </message>
    <message>
        <source>Reading guide</source>
        <translation>Leselinie</translation>
    </message>
    <message>
        <source>While a section runs, its text moves up past the guide at the pace that fits it into the section&apos;s time.</source>
        <translation>Während ein Abschnitt läuft, wandert sein Text in dem Tempo an der Leselinie vorbei, das ihn in die Zeit des Abschnitts einpasst.</translation>
    </message>
    <message>
        <source>Guide height</source>
        <translation>Höhe der Leselinie</translation>
    </message>
    <message>
        <source>Automatic (not the main window&apos;s)</source>
        <translation>Automatisch (nicht der des Hauptfensters)</translation>
    </message>
    <message>
        <source>%1 (%2 × %3)</source>
        <translation>%1 (%2 × %3)</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (nicht angeschlossen)</translation>
    </message>
    <message>
        <source>Stage text size: %1 pt</source>
        <translation>Textgröße der Bühnenansicht: %1 pt</translation>
    </message>
    <message>
        <source>Reading guide at %1 %</source>
        <translation>Leselinie bei %1 %</translation>
    </message>
</context>
<context>
    <name>StageWindow</name>
    <message>
        <source>Pacewell stage view</source>
        <translation>Pacewell-Bühnenansicht</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>TakeLog</name>
    <message>
        <source>The take file %1 is too large to read.</source>
        <translation>Die Aufnahmedatei %1 ist zu groß zum Lesen.</translation>
    </message>
    <message>
        <source>The take file could not be read, so it was set aside as %1 and a new one was started.</source>
        <translation>Die Aufnahmedatei konnte nicht gelesen werden. Sie wurde als %1 beiseitegelegt und eine neue wurde begonnen.</translation>
    </message>
    <message>
        <source>The last take in %1 was cut short, probably by a crash, and was left out.</source>
        <translation>Die letzte Aufnahme in %1 ist unvollständig, vermutlich durch einen Absturz, und wurde weggelassen.</translation>
    </message>
</context>
<context>
    <name>TakeSheet</name>
    <message>
        <source>Take</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Total %1 of %2 planned (%3)</source>
        <translation>Insgesamt %1 von geplanten %2 (%3)</translation>
    </message>
    <message>
        <source>Use these timings</source>
        <translation>Diese Zeiten übernehmen</translation>
    </message>
    <message>
        <source>Sections planned and taken</source>
        <translation>Abschnitte, geplant und aufgenommen</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Planned</source>
        <translation>Geplant</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Aufgenommen</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Abweichung</translation>
    </message>
    <message>
        <source>%1 over</source>
        <translation>%1 überzogen</translation>
    </message>
    <message>
        <source>Earlier takes</source>
        <translation>Frühere Aufnahmen</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>None yet: this is the first take of this script.</source>
        <translation>Noch keine: Dies ist die erste Aufnahme dieses Skripts.</translation>
    </message>
    <message>
        <source>%1 under</source>
        <translation>%1 kürzer</translation>
    </message>
    <message>
        <source>Export rough cut…</source>
        <translation>Rohschnitt exportieren …</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Versuche</translation>
    </message>
    <message>
        <source>Attempts at each section</source>
        <translation>Versuche je Abschnitt</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Keep this attempt</source>
        <translation>Diesen Versuch behalten</translation>
    </message>
    <message>
        <source>%1 · 1 attempt</source>
        <translation>%1 · 1 Versuch</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n attempts</source>
        <translation>
            <numerusform>%1 · %n Versuch</numerusform>
            <numerusform>%1 · %n Versuche</numerusform>
        </translation>
    </message>
    <message>
        <source>Attempt %1</source>
        <translation>Versuch %1</translation>
    </message>
</context>
<context>
    <name>TextSizeRow</name>
    <message>
        <source>Text size</source>
        <translation>Textgröße</translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
</context>
<context>
    <name>TextSizeSlider</name>
    <message>
        <source>Script text size</source>
        <translation>Schriftgröße des Skripts</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 Punkt</translation>
    </message>
</context>
<context>
    <name>TimerPanel</name>
    <message>
        <source>Section timer</source>
        <translation>Abschnittsuhr</translation>
    </message>
    <message>
        <source>At section end</source>
        <translation>Am Abschnittsende</translation>
    </message>
    <message>
        <source>Auto advance</source>
        <translation>Automatisch weiter</translation>
    </message>
    <message>
        <source>Hold at zero</source>
        <translation>Bei null warten</translation>
    </message>
    <message>
        <source>Restart script</source>
        <translation>Skript neu starten</translation>
    </message>
    <message>
        <source>Show take</source>
        <translation>Aufnahme zeigen</translation>
    </message>
    <message>
        <source>Previous section</source>
        <translation>Vorheriger Abschnitt</translation>
    </message>
    <message>
        <source>Next section</source>
        <translation>Nächster Abschnitt</translation>
    </message>
    <message>
        <source>Space to start / pause</source>
        <translation>Leertaste: Starten / Anhalten</translation>
    </message>
    <message>
        <source>Holding this section. Press Next when ready.</source>
        <translation>Dieser Abschnitt wartet. Drücken Sie „Weiter“, wenn Sie bereit sind.</translation>
    </message>
    <message>
        <source>Press Finish to complete this script.</source>
        <translation>Drücken Sie „Abschließen“, um das Skript zu beenden.</translation>
    </message>
    <message>
        <source>Recorder link</source>
        <translation>Verbindung zum Aufnahmeprogramm</translation>
    </message>
</context>
<context>
    <name>UndoStack</name>
    <message>
        <source>Delete script</source>
        <translation>Skript löschen</translation>
    </message>
</context>
<context>
    <name>VideoFormat</name>
    <message>
        <source>The file %1 holds no video.</source>
        <translation>Die Datei %1 enthält kein Video.</translation>
    </message>
    <message>
        <source>The video in %1 has no frame rate or size that can be read.</source>
        <translation>Das Video in %1 hat keine lesbare Bildrate oder Größe.</translation>
    </message>
    <message>
        <source>The video in %1 is empty or its length cannot be read.</source>
        <translation>Das Video in %1 ist leer, oder seine Länge lässt sich nicht lesen.</translation>
    </message>
</context>
<context>
    <name>VideoProbe</name>
    <message>
        <source>Reading the video needs ffprobe, which comes with FFmpeg: install the ffmpeg package and try again.</source>
        <translation>Zum Lesen des Videos wird ffprobe gebraucht, das zu FFmpeg gehört: Installieren Sie das Paket ffmpeg und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>ffprobe took too long to read %1.</source>
        <translation>ffprobe hat zu lange gebraucht, um %1 zu lesen.</translation>
    </message>
    <message>
        <source>Could not read the video %1: %2.</source>
        <translation>Das Video %1 konnte nicht gelesen werden: %2.</translation>
    </message>
</context>
<context>
    <name>ViewerControl</name>
    <message>
        <source>Pacewell can&apos;t do that now: a window is open on the computer, or the library is busy.</source>
        <translation>Pacewell kann das gerade nicht: Auf dem Computer ist ein Fenster offen, oder die Bibliothek ist beschäftigt.</translation>
    </message>
    <message>
        <source>There is no script to play.</source>
        <translation>Es gibt kein Skript zum Abspielen.</translation>
    </message>
    <message>
        <source>This is the first section.</source>
        <translation>Das ist der erste Abschnitt.</translation>
    </message>
    <message>
        <source>This is the last section.</source>
        <translation>Das ist der letzte Abschnitt.</translation>
    </message>
</context>
<context>
    <name>ViewerPage</name>
    <message>
        <source>Connecting to Pacewell…</source>
        <translation>Verbindung zu Pacewell wird hergestellt …</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>Trying again…</source>
        <translation>Neuer Versuch …</translation>
    </message>
    <message>
        <source>Too many devices are showing this clock. Close it on another one.</source>
        <translation>Zu viele Geräte zeigen diese Uhr. Schließen Sie sie auf einem anderen.</translation>
    </message>
    <message>
        <source>Pacewell forgot this device. Scan the new code in Pacewell&apos;s settings.</source>
        <translation>Pacewell hat dieses Gerät vergessen. Scannen Sie den neuen Code in den Einstellungen von Pacewell.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language of this translation, as a BCP 47 tag</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>ViewerService</name>
    <message>
        <source>Control from paired devices is off in Pacewell&apos;s settings.</source>
        <translation>Die Steuerung durch gekoppelte Geräte ist in den Einstellungen von Pacewell ausgeschaltet.</translation>
    </message>
    <message>
        <source>Another program is already using port %1. Choose another port.</source>
        <translation>Ein anderes Programm verwendet Port %1 bereits. Wählen Sie einen anderen Port.</translation>
    </message>
    <message>
        <source>Pacewell may not use port %1. Choose a port from 1024 up.</source>
        <translation>Pacewell darf Port %1 nicht verwenden. Wählen Sie einen Port ab 1024.</translation>
    </message>
    <message>
        <source>The page could not be served on port %1.</source>
        <translation>Die Seite konnte auf Port %1 nicht bereitgestellt werden.</translation>
    </message>
</context>
<context>
    <name>ViewerSettings</name>
    <message>
        <source>Other devices</source>
        <translation>Andere Geräte</translation>
    </message>
    <message>
        <source>Show on another device</source>
        <translation>Auf einem anderen Gerät zeigen</translation>
    </message>
    <message>
        <source>A phone or tablet on the same network shows the clock in its browser.</source>
        <translation>Ein Telefon oder Tablet im selben Netzwerk zeigt die Uhr in seinem Browser.</translation>
    </message>
    <message>
        <source>Allow control from paired devices</source>
        <translation>Steuerung durch gekoppelte Geräte erlauben</translation>
    </message>
    <message>
        <source>Viewer port</source>
        <translation>Port der Anzeige</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Viewer status</source>
        <translation>Status der Anzeige</translation>
    </message>
    <message>
        <source>Page address</source>
        <translation>Adresse der Seite</translation>
    </message>
    <message>
        <source>QR code of the page address</source>
        <translation>QR-Code der Seitenadresse</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Forget paired devices</source>
        <translation>Gekoppelte Geräte vergessen</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Gekoppelte Geräte</translation>
    </message>
    <message>
        <source>Paired devices forgotten: scan the new code on each device.</source>
        <translation>Gekoppelte Geräte vergessen: Scannen Sie den neuen Code auf jedem Gerät.</translation>
    </message>
    <message>
        <source>The pairing could not be saved: devices must scan the code again after Pacewell restarts.</source>
        <translation>Die Kopplung konnte nicht gespeichert werden: Nach einem Neustart von Pacewell müssen die Geräte den Code erneut scannen.</translation>
    </message>
    <message>
        <source>Devices showing the clock: %1</source>
        <translation>Geräte, die die Uhr zeigen: %1</translation>
    </message>
    <message>
        <source>No device is showing the clock yet.</source>
        <translation>Noch zeigt kein Gerät die Uhr.</translation>
    </message>
    <message>
        <source>This computer is on no network. Connect it to the network of the phone or tablet.</source>
        <translation>Dieser Computer ist mit keinem Netzwerk verbunden. Verbinden Sie ihn mit dem Netzwerk des Telefons oder Tablets.</translation>
    </message>
    <message>
        <source>On a phone or tablet on the same network, scan the code or open:</source>
        <translation>Scannen Sie auf einem Telefon oder Tablet im selben Netzwerk den Code, oder öffnen Sie:</translation>
    </message>
</context>
<context>
    <name>WindowActions</name>
    <message>
        <source>New script</source>
        <translation>Neues Skript</translation>
    </message>
    <message>
        <source>Import Markdown…</source>
        <translation>Markdown importieren …</translation>
    </message>
    <message>
        <source>Export script…</source>
        <translation>Skript exportieren …</translation>
    </message>
    <message>
        <source>Edit script…</source>
        <translation>Skript bearbeiten …</translation>
    </message>
    <message>
        <source>Delete script…</source>
        <translation>Skript löschen …</translation>
    </message>
    <message>
        <source>Export chapters…</source>
        <translation>Kapitel exportieren …</translation>
    </message>
    <message>
        <source>Script format &amp;&amp; prompt…</source>
        <translation>Skriptformat &amp;&amp; Prompt …</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Previous section</source>
        <translation>Vorheriger Abschnitt</translation>
    </message>
    <message>
        <source>Next section</source>
        <translation>Nächster Abschnitt</translation>
    </message>
    <message>
        <source>Restart script</source>
        <translation>Skript neu starten</translation>
    </message>
    <message>
        <source>Last take…</source>
        <translation>Letzte Aufnahme …</translation>
    </message>
    <message>
        <source>Export rough cut…</source>
        <translation>Rohschnitt exportieren …</translation>
    </message>
    <message>
        <source>Retake section</source>
        <translation>Abschnitt wiederholen</translation>
    </message>
    <message>
        <source>Stage view</source>
        <translation>Bühnenansicht</translation>
    </message>
</context>
<context>
    <name>WindowFlows</name>
    <message>
        <source>Drop one Markdown file at a time.</source>
        <translation>Legen Sie jeweils nur eine Markdown-Datei ab.</translation>
    </message>
    <message>
        <source>Close the open sheet first, then open the file again.</source>
        <translation>Schließen Sie zuerst den geöffneten Dialog und öffnen Sie die Datei dann erneut.</translation>
    </message>
    <message>
        <source>Recover the unreadable library first, then open the file again.</source>
        <translation>Stellen Sie zuerst die unlesbare Bibliothek wieder her und öffnen Sie die Datei dann erneut.</translation>
    </message>
    <message>
        <source>Delete this saved script?</source>
        <translation>Dieses gesicherte Skript löschen?</translation>
    </message>
    <message>
        <source>You can undo deletion from the Edit menu.</source>
        <translation>Sie können das Löschen im Menü „Bearbeiten“ widerrufen.</translation>
    </message>
    <message>
        <source>Delete script</source>
        <translation>Skript löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preserve the unreadable library and start again?</source>
        <translation>Die unlesbare Bibliothek aufbewahren und neu beginnen?</translation>
    </message>
    <message>
        <source>The original file will be copied beside the library before any replacement. If the backup fails, nothing will be replaced.</source>
        <translation>Die ursprüngliche Datei wird neben die Bibliothek kopiert, bevor etwas ersetzt wird. Schlägt die Sicherungskopie fehl, wird nichts ersetzt.</translation>
    </message>
    <message>
        <source>Back up and create library</source>
        <translation>Sichern und Bibliothek anlegen</translation>
    </message>
</context>
<context>
    <name>WindowMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>&amp;Script</source>
        <translation>&amp;Skript</translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Pacewell Help</source>
        <translation>Pacewell-Hilfe</translation>
    </message>
    <message>
        <source>Contact support…</source>
        <translation>Support kontaktieren …</translation>
    </message>
    <message>
        <source>Show on another device…</source>
        <translation>Auf einem anderen Gerät zeigen …</translation>
    </message>
    <message>
        <source>Contact support</source>
        <translation>Support kontaktieren</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
