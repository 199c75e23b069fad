<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ChapterFiles</name>
    <message>
        <source>Every chapter file name beside “%1” is taken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>“%1” (%2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>YouTube needs every chapter to last at least %1 seconds; %n are shorter, among them %2.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>YouTube needs every chapter to last at least %1 seconds; shorter: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube shows chapters only when there are at least %1; this list has %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChaptersSheet</name>
    <message>
        <source>Text (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebVTT (*.vtt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg metadata (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapters from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The planned timings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebVTT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg metadata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podcasting 2.0 JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep paused time in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the chapters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClockDisplay</name>
    <message>
        <source>%1 seconds over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 seconds remaining</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClockFace</name>
    <message>
        <source>%1 seconds over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 seconds remaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a script to begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All sections finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next: %1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final section</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Keeps you on pace while you record from a prepared script.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Markdown script.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[file]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name one Markdown file at a time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountdownDots</name>
    <message>
        <source>Section ending soon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CutRender</name>
    <message>
        <source>Could not make a folder for the cut&apos;s work files: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rendering needs FFmpeg, which is not installed: install the ffmpeg package and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg stopped before the cut was complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg could not render the cut: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every name for the rendered cut beside the video is taken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopServices</name>
    <message>
        <source>Could not open the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open your mail program. Write to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mail program is set up on this computer. Write to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DropOverlay</name>
    <message>
        <source>Drop Markdown to preview script</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>Edit script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown table to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Section | Time | Script, starting at 0:00 with continuous ranges. Import replaces this draft’s sections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a pasted Markdown table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard changes to this draft?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save was interrupted before it finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1–3,600 seconds per section · up to 1,000 sections · 24 hours total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save. Your draft is still here. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit times to the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets each section&apos;s seconds to how long its text takes to say at %1 words a minute, rounded up to 5 seconds. Nothing is saved until you save the script.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditorDraft</name>
    <message>
        <source>Section %1: enter a whole number from 1 to 3,600 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Imported %n sections.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditorSectionRow</name>
    <message>
        <source>Section title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration for %1, in seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove section %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script text for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1 to say</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text takes longer to say than the section&apos;s time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileButtons</name>
    <message>
        <source>Import Markdown…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script format &amp; prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Markdown (*.md *.markdown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videos (*.mkv *.mp4 *.mov *.webm *.flv *.ts *.m4v)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSystem</name>
    <message>
        <source>Could not read “%1”: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write “%1”: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create the folder “%1”: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written; the disk may be full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not rename “%1”: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not set aside the take file “%1”: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormatHelp</name>
    <message>
        <source>Script format &amp; prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy this prompt into your writing assistant, replace the brief, and save its output as a .md file. Drop that file into Pacewell to preview and save it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save example .md…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the example file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JsonCursor</name>
    <message>
        <source>the text ends too early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string is not valid UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid escape in a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unpaired surrogate escape in a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a control character inside a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>values are nested too deeply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected text after the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The library is not valid JSON: it is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The library is not valid JSON: it starts with a byte-order mark, which a library file may not have.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The library is not valid JSON: %1 at line %2, column %3 (byte %4).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeychainSecretStore</name>
    <message>
        <source>No secret store answered, so the password is kept only until Pacewell quits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryPane</name>
    <message>
        <source>New script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop a .md file here to preview a new script.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading scripts…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sections · %2 total</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibrarySectionList</name>
    <message>
        <source>No scripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a script or import Markdown to begin.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibrarySectionRow</name>
    <message>
        <source>No script text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cue this section and pause playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current section. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 seconds. %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryState</name>
    <message>
        <source>Could not read saved scripts. Your original file has been kept. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new library is ready. Your original file is preserved at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovery failed. The original library has not been discarded. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not delete the script. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait for the library to finish loading or saving. Recover an unreadable library before editing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not undo deletion. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The library changed on disk; Pacewell merged your change into it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryStorage</name>
    <message>
        <source>The library contains duplicate script identifiers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The library file kept changing while Pacewell saved your change, so it was not saved. Try again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is a folder, not the library file: move or rename the folder so that the library can be kept there.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>Pacewell cannot do that now.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObsFollower</name>
    <message>
        <source>OBS is not connected, so nothing was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved the chapters beside “%3” as “%1” and “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS stopped recording by itself, so the countdown was paused and the take ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link to OBS was lost while it recorded, so the countdown was paused and the take ended.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObsLink</name>
    <message>
        <source>Connecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to OBS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS is not running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong OBS password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS refused the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS refused the connection: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The OBS host or port is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS did not start recording (code %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS did not start recording: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObsSettings</name>
    <message>
        <source>OBS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to OBS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start OBS recording with Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save chapters beside recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBS status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OvertimeSettings</name>
    <message>
        <source>Count overtime while holding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While a section holds at zero, the clock shows how long it has run over.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaceSettings</name>
    <message>
        <source>Speaking pace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words a minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The editor shows how long each section&apos;s text takes to say at this pace.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use: %1 words a minute, the usual pace until your takes tell yours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use: %1 words a minute, your pace in one section of your recent takes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use: %1 words a minute, your pace in %2 sections of your recent takes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use: %1 words a minute, as you set it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set by hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> words a minute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlatformTexts</name>
    <message>
        <source>Show library in Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes save locally on this Mac.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show library folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes save locally on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackControl</name>
    <message>
        <source>%1, section %2 of %3, %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackEngine</name>
    <message>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadingSettings</name>
    <message>
        <source>Script text size: %1 pt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script text size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advance sections automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When off, each section holds at zero until you press Next. The last section waits for Finish.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingJson</name>
    <message>
        <source>Script %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, section %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; must be %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a JSON object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a UUID such as 3F2504E0-4F89-11D3-9A0C-0305E82C3301</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a whole number of seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list of sections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The library is not a JSON list of scripts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryBanner</name>
    <message>
        <source>Back up original and start a new library…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your saved library could not be read. Editing is paused to protect the original file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteClient</name>
    <message>
        <source>Pacewell is not running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell did not answer %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell refused %1: the window cannot do that now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell cannot reach its window safely, so nothing was sent: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteCommand</name>
    <message>
        <source>Start, pause or resume the countdown in the running window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause the countdown in the running window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the next section in the running window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the previous section in the running window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go back to the first section in the running window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the running window&apos;s state in one line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give one of %1 and %2, not both.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the current section again from its full time in the running window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open or close the stage view of the running window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoughCut</name>
    <message>
        <source>None of the take&apos;s kept attempts is in the video.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoughCutSheet</name>
    <message>
        <source>YouTube description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebVTT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg metadata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podcasting 2.0 JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export rough cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips of the rough cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rendering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rendered the cut as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rendering was cancelled; nothing of it was kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video was recorded with this take through the OBS link: choose the video it is in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video recorded with this take, %1, is no longer where it was: choose it where it is now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose video…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take began this far into the video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take began at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handles before and after each cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MLT project for Shotcut and melt (.mlt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit decision list, CMX 3600 (.edl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Render the cut into a new video with FFmpeg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the video…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 clip, %1 in all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n clips, %1 in all.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Left out, as the video does not show them: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 rough cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, rough cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every name for the rough cut beside %1 is taken.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved beside the video: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel rendering</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptFiles</name>
    <message>
        <source>Untitled script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not export the script. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptFormat</name>
    <message>
        <source>Line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No script sections found. Use a Markdown table with Section, Time, and Script (or What to show) columns. See Script format &amp; prompt for an example.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Expected %n columns. Escape a pipe inside text as \|.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Section title must not be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a positive time range such as 0:00–0:10.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sections must be continuous; this section should start at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a .md or .markdown file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is too large. Choose a Markdown script smaller than 2 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the Markdown file with UTF-8 encoding and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a script name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use between 1 and 1,000 sections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each section must have a unique identifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1: enter a title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1: use 1–3,600 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the total script duration within 24 hours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script %1: enter a script name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script %1: use between 1 and 1,000 sections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script %1: each section must have a unique identifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script %1, section %2: enter a title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script %1, section %2: use 1–3,600 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script %1: keep the total script duration within 24 hours.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptProgress</name>
    <message>
        <source>Script progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>its folder %1 cannot be looked at: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder %1 belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other users may enter its folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell is already running for this library but does not answer. If it has stopped responding, end it, then start Pacewell again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell on “%1” is using this library. Quit it there, then start Pacewell again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another Pacewell that this one cannot reach, perhaps in another session, is using this library. Quit it, then start Pacewell again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another user answers on its channel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StageProgress</name>
    <message>
        <source>Script progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StageSettings</name>
    <message>
        <source>Stage view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stage view screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stage text size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror for teleprompter glass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While a section runs, its text moves up past the guide at the pace that fits it into the section&apos;s time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guide height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic (not the main window&apos;s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 × %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stage text size: %1 pt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading guide at %1 %</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StageWindow</name>
    <message>
        <source>Pacewell stage view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TakeLog</name>
    <message>
        <source>The take file %1 is too large to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take file could not be read, so it was set aside as %1 and a new one was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last take in %1 was cut short, probably by a crash, and was left out.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TakeSheet</name>
    <message>
        <source>Take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total %1 of %2 planned (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use these timings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sections planned and taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier takes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None yet: this is the first take of this script.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 under</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export rough cut…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempts at each section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep this attempt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · 1 attempt</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n attempts</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Attempt %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextSizeRow</name>
    <message>
        <source>Text size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextSizeSlider</name>
    <message>
        <source>Script text size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimerPanel</name>
    <message>
        <source>Section timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At section end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto advance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold at zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space to start / pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holding this section. Press Next when ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Finish to complete this script.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorder link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UndoStack</name>
    <message>
        <source>Delete script</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoFormat</name>
    <message>
        <source>The file %1 holds no video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video in %1 has no frame rate or size that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video in %1 is empty or its length cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoProbe</name>
    <message>
        <source>Reading the video needs ffprobe, which comes with FFmpeg: install the ffmpeg package and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ffprobe took too long to read %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read the video %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewerControl</name>
    <message>
        <source>Pacewell can&apos;t do that now: a window is open on the computer, or the library is busy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no script to play.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the first section.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the last section.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewerPage</name>
    <message>
        <source>Connecting to Pacewell…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trying again…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many devices are showing this clock. Close it on another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell forgot this device. Scan the new code in Pacewell&apos;s settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language of this translation, as a BCP 47 tag</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewerService</name>
    <message>
        <source>Control from paired devices is off in Pacewell&apos;s settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program is already using port %1. Choose another port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell may not use port %1. Choose a port from 1024 up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be served on port %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewerSettings</name>
    <message>
        <source>Other devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on another device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A phone or tablet on the same network shows the clock in its browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow control from paired devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewer port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewer status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR code of the page address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget paired devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired devices forgotten: scan the new code on each device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pairing could not be saved: devices must scan the code again after Pacewell restarts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices showing the clock: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is showing the clock yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer is on no network. Connect it to the network of the phone or tablet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On a phone or tablet on the same network, scan the code or open:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowActions</name>
    <message>
        <source>New script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Markdown…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export script…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit script…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete script…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export chapters…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script format &amp;&amp; prompt…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last take…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export rough cut…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retake section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stage view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowFlows</name>
    <message>
        <source>Drop one Markdown file at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the open sheet first, then open the file again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover the unreadable library first, then open the file again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this saved script?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can undo deletion from the Edit menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preserve the unreadable library and start again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original file will be copied beside the library before any replacement. If the backup fails, nothing will be replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back up and create library</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowMenus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacewell Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact support…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on another device…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
