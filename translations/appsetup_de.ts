<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>APPSETUP.INF</name>
    <message>
        <source>Corvex Setup</source>
        <translation>Corvex-Installation</translation>
    </message>
    <message>
        <source>Corvex 1.0</source>
        <translation>Corvex 1.0</translation>
    </message>
    <message>
        <source>Corvex 1.0 Disk 1</source>
        <translation>Corvex 1.0 Diskette 1</translation>
    </message>
    <message>
        <source>Corvex Calculator</source>
        <translation>Corvex-Rechner</translation>
    </message>
    <message>
        <source>Corvex Help</source>
        <translation>Corvex-Hilfe</translation>
    </message>
    <message>
        <source>Corvex icon</source>
        <translation>Corvex-Symbol</translation>
    </message>
    <message>
        <source>Read Me</source>
        <translation>Liesmich</translation>
    </message>
    <message>
        <source>Corvex in German</source>
        <translation>Corvex auf Deutsch</translation>
    </message>
</context>
</TS>
