#pragma once
// The numbers of the menu, toolbar and accelerator commands, by name. The numbers are fixed
// (they are what the command table, the settings and the tool windows exchange); code uses
// the names. The enum converts to int, so `runCommand(cmd::Search)` works where ids are ints.

namespace rh::cmd {

enum Id : int {
    // Datei
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    ReadAudioFiles = 32799,
    ReadTagFile = 32820,
    SyncProject = 32895,
    Export = 32802,
    WriteM3u = 32790,
    AppExit = 57665,

    // Bearbeiten
    EditUndo = 57643,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,
    MarkAllRows = 32772,
    MarkNoRows = 32774,
    InvertMarks = 32775,
    GoToFirstMarked = 32777,
    GroupTexts = 32776,
    RemoveMarkedRows = 32793,
    RemoveDuplicates = 32822,
    EmptyClipboard = 32826,

    // Ansicht
    ShowMarkedRowsOnly = 32780,
    ShowAllRows = 32797,
    PictureWindow = 32781,
    LyricsWindow = 32814,
    TagDumpWindow = 32801,
    PlayerWindow = 32784,
    SavePicture = 32782,
    StatisticsWindow = 32870,
    UndoFileChange = 32892,    // "Rückgängig: <operation>" of the journal of file changes
    FileChangesWindow = 32893, // "Dateiänderungen ..."

    // Anwendungsdarstellung: the styles, then the colour schemes of the submenu
    StyleClassic = 510,
    StyleFusion = 511,
    StyleDesktop = 512,
    StyleBlueGrey = 513,
    StyleSand = 514,
    SchemeBlue = 515,
    SchemeBlack = 516,
    SchemeSilver = 517,
    SchemeAqua = 518,

    // Suchen
    Search = 32778,
    SearchWithCsv = 32824,
    SearchReplace = 32779,
    NavigationWindow = 32804,
    MarkModifiedFiles = 32792,
    TestExistence = 32794,
    MarkRowsWithLyrics = 32816,
    MarkRowsWithPictures = 32817,
    FindDuplicateTitles = 32885,

    // Liste
    Sort = 32800,
    SortNumbers = 32783,
    FreeSort = 32818,
    RefreshMarkedRows = 32791,
    TagsFromFileNames = 32890,

    // Konverter
    WriteTags = 32789,
    WriteLyrics = 32813,
    TagToFileName = 32796,
    CopyAudioFiles = 32810,
    ExtendedCopy = 32811,
    ConvertAudioFiles = 32798,

    // Abspielen
    Play = 32785,
    Stop = 32786,

    // Parameter
    GlobalParameters = 32771,
    ProjectParameters = 32787,

    // ?
    WhatsNew = 32852,
    SoftwareUpdate = 32812,
    About = 57664,

    // Navigation buttons of the main toolbar (and their keys F5 … F8)
    NavFirst = 1314,
    NavNext = 1315,
    NavPrevious = 1316,
    NavLast = 1317,

    // Menus of the tool windows
    ToggleToolBar = 59392,
    ToggleStatusBar = 59393,
    NextPicture = 32831,
    PreviousPicture = 32832,
    NextRow = 32833,
    PreviousRow = 32834,

    // Numbers that are not commands of the table: built at run time or a bar's separator.
    NavigationSeparator = 32805,
    RecentFileFirst = 57616, // … RecentFileLast, one per entry of the recent-file list
    RecentFileLast = 57630,
    SearchHistoryBase = 32840, // history entry n (1 … 10) is SearchHistoryBase + n
};

} // namespace rh::cmd
