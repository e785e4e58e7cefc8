<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>11</name>
    <message>
        <source>The installation will occur in the following directory, which it will create on your hard disk.</source>
        <translation>Die Installation erfolgt in das folgende Verzeichnis, das auf Ihrer Festplatte angelegt wird.</translation>
    </message>
    <message>
        <source>If you want to install in a different directory and/or drive, type in the name of the directory below.</source>
        <translation>Wenn Sie in ein anderes Verzeichnis oder Laufwerk installieren möchten, geben Sie unten dessen Namen ein.</translation>
    </message>
    <message>
        <source>Click Continue to begin the installation.</source>
        <translation>Zum Installieren auf „Weiter“ klicken.</translation>
    </message>
    <message>
        <source>Install to:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Don&apos;t overwrite existing files that are newer.</source>
        <translation>Vorhandene neuere Dateien nicht überschreiben.</translation>
    </message>
    <message>
        <source>Install all files.</source>
        <translation>Alle Dateien installieren.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>16</name>
    <message>
        <source>Install needs the following disk</source>
        <translation>Die Installation benötigt folgende Diskette</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>19</name>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>File Copy Error</source>
        <translation>Fehler beim Kopieren</translation>
    </message>
</context>
<context>
    <name>400</name>
    <message>
        <source>Press F3 to exit Install.</source>
        <translation>Drücken Sie F3, um die Installation zu beenden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>401</name>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Install Information</source>
        <translation>Installationshinweise</translation>
    </message>
</context>
<context>
    <name>ABOUT</name>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>About Corvex    </source>
        <translation>Info über Corvex    </translation>
    </message>
</context>
<context>
    <name>CALC</name>
    <message>
        <source>Degrees</source>
        <translation>Grad</translation>
    </message>
    <message>
        <source>Radians</source>
        <translation>Rad</translation>
    </message>
    <message>
        <source>H.MS</source>
        <translation>H.MS</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Sci</source>
        <translation>Wiss</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Modi</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
</context>
<context>
    <name>CalcApp</name>
    <message>
        <source>Error received: error code = %1
OK to proceed ?</source>
        <translation>Fehler aufgetreten: Fehlercode = %1
Trotzdem fortfahren?</translation>
    </message>
</context>
<context>
    <name>EEKAMOUSE</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>X times 10 to the ...</source>
        <translation>X mal 10 hoch ...</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Number must be greater than 0.</source>
        <translation>Die Zahl muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Base 10 Logarithm Error</source>
        <translation>Fehler beim Zehnerlogarithmus</translation>
    </message>
    <message>
        <source>Natural Logarithm Error</source>
        <translation>Fehler beim natürlichen Logarithmus</translation>
    </message>
    <message>
        <source>Input must be integer.  Gamma function not supported.</source>
        <translation>Die Eingabe muss ganzzahlig sein.  Die Gammafunktion wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Factorial function</source>
        <translation>Fakultät</translation>
    </message>
    <message>
        <source>Square root of negative number not allowed.</source>
        <translation>Die Quadratwurzel einer negativen Zahl ist nicht zulässig.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Power not selected.</source>
        <translation>Kein Exponent gewählt.</translation>
    </message>
    <message>
        <source>EEX</source>
        <translation>EEX</translation>
    </message>
    <message>
        <source>Trig Error</source>
        <translation>Fehler bei Winkelfunktion</translation>
    </message>
    <message>
        <source>Inverse not supported for hyperbolic functions.</source>
        <translation>Umkehrfunktionen der Hyperbelfunktionen werden nicht unterstützt.</translation>
    </message>
    <message>
        <source>Value must be between -1 and 1</source>
        <translation>Der Wert muss zwischen -1 und 1 liegen</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Help - %1</source>
        <translation>Hilfe - %1</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;title&gt;Using Help&lt;/title&gt;&lt;/head&gt;&lt;body&gt;
&lt;h1&gt;Using Help&lt;/h1&gt;
&lt;p&gt;The help window shows the help of the program that opened it. A program
opens it at the contents of its help document when you choose
&lt;b&gt;Index&lt;/b&gt; from its Help menu.&lt;/p&gt;
&lt;h2&gt;Moving around&lt;/h2&gt;
&lt;ul&gt;
&lt;li&gt;Click an underlined topic to go to it.&lt;/li&gt;
&lt;li&gt;Press &lt;b&gt;Alt+Left&lt;/b&gt; or &lt;b&gt;Backspace&lt;/b&gt; to go back to the topic you came from.&lt;/li&gt;
&lt;li&gt;Scroll with the scroll bar, the arrow keys, Page Up and Page Down.&lt;/li&gt;
&lt;li&gt;Press &lt;b&gt;Ctrl+C&lt;/b&gt; to copy the text you selected.&lt;/li&gt;
&lt;/ul&gt;
&lt;h2&gt;Closing&lt;/h2&gt;
&lt;p&gt;Close the help window with its close button, or press &lt;b&gt;Esc&lt;/b&gt; or
&lt;b&gt;Ctrl+W&lt;/b&gt;. It also closes by itself when the program that opened it
ends.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;title&gt;Hilfe verwenden&lt;/title&gt;&lt;/head&gt;&lt;body&gt;
&lt;h1&gt;Hilfe verwenden&lt;/h1&gt;
&lt;p&gt;Das Hilfefenster zeigt die Hilfe des Programms, das es geöffnet hat. Ein
Programm öffnet es beim Inhalt seines Hilfedokuments, wenn Sie in seinem
Hilfe-Menü &lt;b&gt;Inhalt&lt;/b&gt; wählen.&lt;/p&gt;
&lt;h2&gt;Sich bewegen&lt;/h2&gt;
&lt;ul&gt;
&lt;li&gt;Klicken Sie auf ein unterstrichenes Thema, um dorthin zu gehen.&lt;/li&gt;
&lt;li&gt;Drücken Sie &lt;b&gt;Alt+Links&lt;/b&gt; oder die &lt;b&gt;Rücktaste&lt;/b&gt;, um zum vorigen Thema zurückzukehren.&lt;/li&gt;
&lt;li&gt;Blättern Sie mit der Bildlaufleiste, den Pfeiltasten, Bild auf und Bild ab.&lt;/li&gt;
&lt;li&gt;Drücken Sie &lt;b&gt;Strg+C&lt;/b&gt;, um den markierten Text zu kopieren.&lt;/li&gt;
&lt;/ul&gt;
&lt;h2&gt;Schließen&lt;/h2&gt;
&lt;p&gt;Schließen Sie das Hilfefenster mit seiner Schließen-Schaltfläche, oder
drücken Sie &lt;b&gt;Esc&lt;/b&gt; oder &lt;b&gt;Strg+W&lt;/b&gt;. Es schließt sich auch von selbst,
wenn das Programm endet, das es geöffnet hat.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>decimal point</source>
        <translation>Dezimalpunkt</translation>
    </message>
    <message>
        <source>ENTER</source>
        <translation>EINGABE</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>times</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>geteilt durch</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>with Shift: y to the power x</source>
        <translation>mit Umschalt: y hoch x</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>Vorzeichenwechsel</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>Kehrwert</translation>
    </message>
    <message>
        <source>clear x</source>
        <translation>x löschen</translation>
    </message>
    <message>
        <source>backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>exchange x and y</source>
        <translation>x und y tauschen</translation>
    </message>
    <message>
        <source>with Shift: hyperbolic</source>
        <translation>mit Umschalt: hyperbolisch</translation>
    </message>
    <message>
        <source>common logarithm</source>
        <translation>Zehnerlogarithmus</translation>
    </message>
    <message>
        <source>with Shift: 10 to the power x</source>
        <translation>mit Umschalt: 10 hoch x</translation>
    </message>
    <message>
        <source>natural logarithm</source>
        <translation>natürlicher Logarithmus</translation>
    </message>
    <message>
        <source>with Shift: e to the power x</source>
        <translation>mit Umschalt: e hoch x</translation>
    </message>
    <message>
        <source>factorial</source>
        <translation>Fakultät</translation>
    </message>
    <message>
        <source>with Shift: pi</source>
        <translation>mit Umschalt: Pi</translation>
    </message>
    <message>
        <source>to hours</source>
        <translation>in Stunden</translation>
    </message>
    <message>
        <source>with Shift: to hours, minutes, seconds</source>
        <translation>mit Umschalt: in Stunden, Minuten, Sekunden</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>Sinus</translation>
    </message>
    <message>
        <source>with Shift: inverse sine</source>
        <translation>mit Umschalt: Arkussinus</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>Kosinus</translation>
    </message>
    <message>
        <source>with Shift: inverse cosine</source>
        <translation>mit Umschalt: Arkuskosinus</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>Tangens</translation>
    </message>
    <message>
        <source>with Shift: inverse tangent</source>
        <translation>mit Umschalt: Arkustangens</translation>
    </message>
    <message>
        <source>to radians</source>
        <translation>in Bogenmaß</translation>
    </message>
    <message>
        <source>with Shift: to degrees</source>
        <translation>mit Umschalt: in Grad</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>Quadratwurzel</translation>
    </message>
    <message>
        <source>with Shift: square</source>
        <translation>mit Umschalt: Quadrat</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>Exponent</translation>
    </message>
    <message>
        <source>store</source>
        <translation>speichern</translation>
    </message>
    <message>
        <source>recall</source>
        <translation>abrufen</translation>
    </message>
    <message>
        <source>preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>about</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>HYP indicator</source>
        <translation>HYP-Anzeige</translation>
    </message>
    <message>
        <source>SHIFT indicator</source>
        <translation>SHIFT-Anzeige</translation>
    </message>
    <message>
        <source>angle mode</source>
        <translation>Winkelmaß</translation>
    </message>
    <message>
        <source>display type</source>
        <translation>Anzeigeart</translation>
    </message>
</context>
<context>
    <name>MENU_1</name>
    <message>
        <source>&amp;Copy to Clipboard</source>
        <translation>In die Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste from Clipboard</source>
        <translation>Aus der Zwischenablage &amp;einfügen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Stack Viewer...</source>
        <translation>&amp;Stapelanzeige...</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Using help</source>
        <translation>&amp;Hilfe verwenden</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Info...</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Daten</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;Benutzer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>PREF</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Number of decimal digits:</source>
        <translation>Anzahl der Nachkommastellen:</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Festkomma</translation>
    </message>
    <message>
        <source>Scientific</source>
        <translation>Wissenschaftlich</translation>
    </message>
    <message>
        <source>Display type</source>
        <translation>Anzeigeart</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Grad</translation>
    </message>
    <message>
        <source>Radians</source>
        <translation>Bogenmaß</translation>
    </message>
    <message>
        <source>HMS</source>
        <translation>HMS</translation>
    </message>
    <message>
        <source>Angle Type</source>
        <translation>Winkelmaß</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>ProgmanWindow</name>
    <message>
        <source>Program Manager</source>
        <translation>Programm-Manager</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Befehlszeile</translation>
    </message>
</context>
<context>
    <name>RECALL</name>
    <message>
        <source>Recall from register # :</source>
        <translation>Abrufen aus Register # :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Abrufen</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Enter a number between -99 and 99 (0 has no effect).</source>
        <translation>Geben Sie eine Zahl zwischen -99 und 99 ein (0 bewirkt nichts).</translation>
    </message>
    <message>
        <source>Input Error</source>
        <translation>Eingabefehler</translation>
    </message>
    <message>
        <source>Please fill in all fields. (Cancel to exit)</source>
        <translation>Bitte füllen Sie alle Felder aus. (Abbrechen zum Verlassen)</translation>
    </message>
    <message>
        <source>Can&apos;t Leave Yet</source>
        <translation>Schließen noch nicht möglich</translation>
    </message>
</context>
<context>
    <name>STACK</name>
    <message>
        <source>Stack Viewer</source>
        <translation>Stapelanzeige</translation>
    </message>
</context>
<context>
    <name>STORE</name>
    <message>
        <source>Store into register # :</source>
        <translation>Speichern in Register # :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Copying %s</source>
        <translation>Kopieren: %s</translation>
    </message>
    <message>
        <source>Install is copying files...</source>
        <translation>Die Dateien werden kopiert...</translation>
    </message>
    <message>
        <source>Insufficient disk space; exit Install and delete one or more files to increase available disk space.
</source>
        <translation>Zu wenig Speicherplatz; beenden Sie die Installation und löschen Sie Dateien, um Platz zu schaffen.
</translation>
    </message>
    <message>
        <source>Cannot find the APPSETUP.INF file necessary to run Install; check to ensure that the file is on the default path.</source>
        <translation>Die zur Installation nötige Datei APPSETUP.INF wurde nicht gefunden; prüfen Sie, ob sich die Datei im Standardpfad befindet.</translation>
    </message>
    <message>
        <source>Insufficient memory to run Install; close one or more Windows applications to increase available memory and try again.</source>
        <translation>Nicht genügend Arbeitsspeicher für die Installation; schließen Sie eine oder mehrere Windows-Anwendungen, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Building Program Manager Groups...</source>
        <translation>Programm-Manager-Gruppen werden angelegt...</translation>
    </message>
    <message>
        <source>The installation is not yet complete.
Are you sure you want to exit Install ?</source>
        <translation>Die Installation ist noch nicht abgeschlossen.
Möchten Sie die Installation wirklich beenden?</translation>
    </message>
    <message>
        <source>Install Error</source>
        <translation>Installationsfehler</translation>
    </message>
    <message>
        <source>Insufficent disk space on
specified destination drive.</source>
        <translation>Nicht genügend Speicherplatz auf
dem angegebenen Ziellaufwerk.</translation>
    </message>
    <message>
        <source>The installation is complete.</source>
        <translation>Die Installation ist abgeschlossen.</translation>
    </message>
    <message>
        <source>DOS Error #%d</source>
        <translation>DOS-Fehler Nr. %d</translation>
    </message>
    <message>
        <source>File not found; unable to copy file</source>
        <translation>Datei nicht gefunden; Kopieren nicht möglich</translation>
    </message>
    <message>
        <source>Path not found; unable to copy file</source>
        <translation>Pfad nicht gefunden; Kopieren nicht möglich</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Access denied; unable to copy file</source>
        <translation>Zugriff verweigert; Kopieren nicht möglich</translation>
    </message>
    <message>
        <source>Insufficient memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Disk drive invalid</source>
        <translation>Ungültiges Laufwerk</translation>
    </message>
    <message>
        <source>Write error; unable to copy file</source>
        <translation>Schreibfehler; Kopieren nicht möglich</translation>
    </message>
    <message>
        <source>Network error; unable to copy file</source>
        <translation>Netzwerkfehler; Kopieren nicht möglich</translation>
    </message>
    <message>
        <source>Install Error!</source>
        <translation>Installationsfehler!</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>The Installation has completed successfully</source>
        <translation>Die Installation wurde erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>Installing %s</source>
        <translation>%s wird installiert</translation>
    </message>
    <message>
        <source>Cannot find the intro file. --- Press the Continue button.</source>
        <translation>Die Einführungsdatei wurde nicht gefunden. --- Klicken Sie auf „Weiter“.</translation>
    </message>
    <message>
        <source>%1 is the directory of disk %2; Install cannot install onto a disk it installs from. Choose another directory.</source>
        <translation>%1 ist das Verzeichnis der Diskette %2; die Installation kann nicht auf eine Diskette installieren, von der sie installiert. Wählen Sie ein anderes Verzeichnis.</translation>
    </message>
    <message>
        <source>%1 lies inside %2, the directory of disk %3; Install cannot install onto a disk it installs from. Choose another directory.</source>
        <translation>%1 liegt in %2, dem Verzeichnis der Diskette %3; die Installation kann nicht auf eine Diskette installieren, von der sie installiert. Wählen Sie ein anderes Verzeichnis.</translation>
    </message>
    <message>
        <source>%1 contains %2, the directory of disk %3; Install cannot install onto a disk it installs from. Choose another directory.</source>
        <translation>%1 enthält %2, das Verzeichnis der Diskette %3; die Installation kann nicht auf eine Diskette installieren, von der sie installiert. Wählen Sie ein anderes Verzeichnis.</translation>
    </message>
</context>
<context>
    <name>corvex</name>
    <message>
        <source>Usage: corvex [TOOLKIT OPTION]...
       corvex --help-window [DOCUMENT] [TOOLKIT OPTION]...
       corvex -h | --help | --version

Opens the keypad window of the Corvex RPN calculator. Other arguments are
ignored, but for the toolkit&apos;s own options (-display NAME, -platform NAME,
-style NAME, ...).

  --help-window  open only the help window, on DOCUMENT (a help file such as
                 an installed CORVEX.HLP) or on the calculator&apos;s own help,
                 and exit when it is closed
  -h, --help     print this help and exit
  --version      print the version and exit
  --             end the options

Exit status: 0 when the window is closed, 1 when there is no display or
the help window&apos;s document cannot be found, 2 for a bad option.
</source>
        <translation>Aufruf: corvex [TOOLKIT-OPTION]...
       corvex --help-window [DOKUMENT] [TOOLKIT-OPTION]...
       corvex -h | --help | --version

Öffnet das Tastenfeld des UPN-Rechners Corvex. Weitere Argumente werden
ignoriert, bis auf die Optionen des Toolkits (-display NAME, -platform NAME,
-style NAME, ...).

  --help-window  nur das Hilfefenster öffnen, mit DOKUMENT (einer Hilfedatei
                 wie einer installierten CORVEX.HLP) oder mit der Hilfe des
                 Rechners, und beenden, wenn es geschlossen wird
  -h, --help     diese Hilfe ausgeben und beenden
  --version      die Version ausgeben und beenden
  --             Ende der Optionen

Rückgabewert: 0, wenn das Fenster geschlossen wird, 1 ohne Anzeige oder
wenn das Dokument des Hilfefensters nicht zu finden ist, 2 bei einer
falschen Option.
</translation>
    </message>
</context>
<context>
    <name>corvex-install</name>
    <message>
        <source>Usage: %1
       %1 --unattended [--dest DIR] [--keep-newer]
           [--disk ID=DIR]...
       %1 --uninstall DIR
       %1 --list | --verify DIR
       %1 -h | --help | --version

Installs the program described by the setup information file APPSETUP.INF,
found (name in any letter case) in the current directory, the Windows
directory C:\WINDOWS, the system directory C:\WINDOWS\SYSTEM, this program&apos;s
own directory, then the directories of PATH. Without options it asks in its
windows for the destination directory and whether newer files are kept, and
shows the copying in a progress dialog.

  --unattended    install with no window and no question, for scripts:
                  every message the dialogs would show is printed on standard
                  error as one line &quot;PROGRAM: TEXT&quot;, PROGRAM being the name
                  this program was started by; progress goes there too (one
                  line rewritten on a terminal, a line per file otherwise).
                  Too little disk space or any file copy error ends the run,
                  as Exit in its dialog would. A Program Manager group that
                  could not be made (no session bus, or Program Manager does
                  not answer) is a line &quot;PROGRAM: Group NAME not made: ...&quot;;
                  the files are installed, and the run still completes with
                  status 0.
  --dest DIR      the destination directory (a DOS path such as C:\CORVEX, at
                  most 64 characters, taken in capitals); without it, the
                  directory the setup file proposes. A disk&apos;s directory, one
                  inside it or one holding it is refused
  --keep-newer    leave alone existing files that are as new as those on the
                  disk or newer (&quot;Don&apos;t overwrite existing files that are
                  newer.&quot;); without it every file is installed
  --disk ID=DIR   look for a missing disk ID in DIR (a DOS path, or a
                  directory of this system on one of the drives), for that
                  disk alone: the other disks are still looked for from the
                  directory the run started in; without one a missing disk&apos;s
                  file is reported missing
  --uninstall DIR remove the installation in DIR (a DOS path such as
                  C:\CORVEX, or a directory of this system on one of the
                  drives) by its install record, which every installation
                  registers in ~/.local/share/corvex/installs and writes as
                  INSTALL.LOG there: the files still as installed, the
                  directories it made once empty, its Program Manager
                  groups, then the record. A file changed since it was
                  installed is kept and named. A directory that is no
                  registered installation, or whose INSTALL.LOG differs
                  from the registered record, has nothing removed.
  --list          print one line per registered installation: its
                  destination, the product name and the date (UTC), with
                  tabs between
  --verify DIR    compare the installation in DIR with its registered
                  record, one line per difference: &quot;changed PATH&quot;,
                  &quot;missing PATH&quot;
  -h, --help      print this text
  --version       print the program&apos;s version

Drives: CORVEX_DRIVES maps drive letters to directories, for example
&quot;C=/srv/dos/c;A=/media/disk1&quot; (without it C is ~/.local/share/corvex/drive_c
and Z is /).

Exit status: 0 the installation completed; 1 the user left before it
completed; 2 the start-up failed (no setup file, no display, a bad option) or
the copying could not complete for an error. With --uninstall: 0 the
installation is removed (changed files kept), 1 it could not be (or
another installation or removal of DIR was under way). With --verify: 0
everything is as installed, 1 something differs (or another installation or
removal of DIR was under way: nothing was checked), 2 DIR is no registered
installation.
</source>
        <translation>Aufruf: %1
        %1 --unattended [--dest DIR] [--keep-newer]
            [--disk ID=DIR]...
        %1 --uninstall DIR
        %1 --list | --verify DIR
        %1 -h | --help | --version

Installiert das Programm, das die Setup-Informationsdatei APPSETUP.INF
beschreibt. Sie wird (Name in beliebiger Schreibweise) im aktuellen
Verzeichnis gesucht, im Windows-Verzeichnis C:\WINDOWS, im Systemverzeichnis
C:\WINDOWS\SYSTEM, im Verzeichnis dieses Programms und dann in den
Verzeichnissen von PATH. Ohne Optionen fragt es in seinen Fenstern nach dem
Zielverzeichnis und danach, ob neuere Dateien erhalten bleiben, und zeigt
das Kopieren in einem Fortschrittsfenster.

  --unattended    ohne Fenster und ohne Rückfrage installieren, für Skripte:
                  jede Meldung der Dialoge wird als eine Zeile
                  &quot;PROGRAM: TEXT&quot; auf der Standardfehlerausgabe ausgegeben,
                  wobei PROGRAM der Name ist, unter dem dieses Programm
                  gestartet wurde (auf Englisch, da Skripte sie lesen); der
                  Fortschritt ebenso (eine Zeile, die auf einem Terminal
                  überschrieben wird, sonst eine Zeile je Datei). Zu wenig
                  Speicherplatz oder ein Fehler beim Kopieren beendet den
                  Lauf wie &quot;Beenden&quot; im Dialog. Eine Programm-Manager-Gruppe,
                  die nicht angelegt werden konnte (kein Sitzungsbus, oder
                  der Programm-Manager antwortet nicht), ergibt eine Zeile
                  &quot;PROGRAM: Group NAME not made: ...&quot;; die Dateien sind
                  installiert, und der Lauf endet trotzdem mit Status 0.
  --dest DIR      das Zielverzeichnis (ein DOS-Pfad wie C:\CORVEX, höchstens
                  64 Zeichen, in Großbuchstaben übernommen); ohne diese
                  Option das Verzeichnis, das die Setup-Datei vorschlägt.
                  Das Verzeichnis einer Diskette, eines darin oder eines,
                  das sie enthält, wird abgelehnt
  --keep-newer    vorhandene Dateien, die so neu wie die auf der Diskette
                  oder neuer sind, nicht ersetzen (&quot;Vorhandene neuere
                  Dateien nicht überschreiben.&quot;); ohne diese Option wird
                  jede Datei installiert
  --disk ID=DIR   eine fehlende Diskette ID in DIR suchen (ein DOS-Pfad oder
                  ein Verzeichnis dieses Systems auf einem der Laufwerke),
                  nur für diese Diskette: die anderen werden weiter im
                  Verzeichnis gesucht, in dem der Lauf begann; ohne diese
                  Option wird die Datei einer fehlenden Diskette als fehlend
                  gemeldet
  --uninstall DIR die Installation in DIR entfernen (ein DOS-Pfad wie
                  C:\CORVEX oder ein Verzeichnis dieses Systems auf einem der
                  Laufwerke), nach ihrem Installationsprotokoll, das jede
                  Installation in ~/.local/share/corvex/installs einträgt
                  und dort als INSTALL.LOG anlegt: die Dateien, die noch wie
                  installiert sind, die von ihr angelegten Verzeichnisse,
                  sobald sie leer sind, ihre Programm-Manager-Gruppen und
                  dann das Protokoll. Eine seit der Installation geänderte
                  Datei bleibt erhalten und wird genannt. In einem
                  Verzeichnis, das keine eingetragene Installation ist oder
                  dessen INSTALL.LOG vom eingetragenen Protokoll abweicht,
                  wird nichts entfernt.
  --list          eine Zeile je eingetragener Installation ausgeben: ihr
                  Ziel, der Produktname und das Datum (UTC), durch
                  Tabulatoren getrennt
  --verify DIR    die Installation in DIR mit ihrem eingetragenen Protokoll
                  vergleichen, eine Zeile je Abweichung: &quot;changed PATH&quot;,
                  &quot;missing PATH&quot;
  -h, --help      diesen Text ausgeben
  --version       die Version des Programms ausgeben

Laufwerke: CORVEX_DRIVES ordnet Laufwerksbuchstaben Verzeichnisse zu, zum
Beispiel &quot;C=/srv/dos/c;A=/media/disk1&quot; (ohne diese Variable ist C
~/.local/share/corvex/drive_c und Z ist /).

Rückgabewert: 0 die Installation ist abgeschlossen; 1 der Benutzer hat sie
vor dem Abschluss verlassen; 2 der Start ist fehlgeschlagen (keine
Setup-Datei, keine Anzeige, eine falsche Option) oder das Kopieren konnte
wegen eines Fehlers nicht abgeschlossen werden. Mit --uninstall: 0 die
Installation ist entfernt (geänderte Dateien bleiben erhalten), 1 sie
konnte nicht entfernt werden (oder eine andere Installation oder Entfernung
von DIR war im Gange). Mit --verify: 0 alles ist wie installiert, 1 etwas
weicht ab (oder eine andere Installation oder Entfernung von DIR war im
Gange: nichts wurde geprüft), 2 DIR ist keine eingetragene Installation.
</translation>
    </message>
</context>
<context>
    <name>progman</name>
    <message>
        <source>Usage: %1 [--headless]
       %1 [--headless] --execute COMMANDS
       %1 --list
       %1 -h | --help | --version

Program Manager: serves the DDE service PROGMAN/PROGMAN on the session bus and
keeps its groups as folders of the desktop&apos;s application menu. With a display
it shows its window.

  --headless          serve without a window
  --execute COMMANDS  send COMMANDS to the running Program Manager, starting
                      one when none answers; print &quot;accepted&quot; (status 0) or
                      &quot;rejected&quot; (status 1, or 2 when no Program Manager
                      could be started)
  --list              print the groups and their items
  -h, --help          print this help and exit
  --version           print the version and exit
  --                  end the options
</source>
        <translation>Aufruf: %1 [--headless]
       %1 [--headless] --execute BEFEHLE
       %1 --list
       %1 -h | --help | --version

Programm-Manager: bietet den DDE-Dienst PROGMAN/PROGMAN auf dem Sitzungsbus an
und führt seine Gruppen als Ordner im Anwendungsmenü der Arbeitsfläche. Mit
einer Anzeige zeigt er sein Fenster.

  --headless          ohne Fenster laufen
  --execute BEFEHLE   BEFEHLE an den laufenden Programm-Manager senden und
                      einen starten, wenn keiner antwortet; gibt &quot;accepted&quot;
                      (Status 0) oder &quot;rejected&quot; aus (Status 1, oder 2, wenn
                      kein Programm-Manager gestartet werden konnte)
  --list              die Gruppen und ihre Einträge ausgeben
  -h, --help          diese Hilfe ausgeben und beenden
  --version           die Version ausgeben und beenden
  --                  Ende der Optionen
</translation>
    </message>
</context>
</TS>
