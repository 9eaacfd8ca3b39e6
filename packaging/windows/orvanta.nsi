; The Windows installer of Orvanta, in Bulgarian: the five programs for every user of the
; computer in Program Files, the Start menu entries, an entry in the system's installed programs,
; and the folder TEST on the programs' drive, which every student account may write.
; Silent with /S, for a whole computer room from one script or a domain policy. A newer version
; installs over an older one. Uninstalling keeps TEST: the teachers' configurations and the
; students' results are not the program's.
;
; makensis -DVERSION=1.27.0 -DSTAGE=<folder of the programs> -DICONS=<folder of the icons>
;          -DOUTFILE=<setup.exe> orvanta.nsi

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Orvanta"
!define PUBLISHER "Orvanta"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvanta"
!define TEACHER_ENTRY "Orvanta – учител"

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION} – инсталиране"
UninstallCaption "${PRODUCT} ${VERSION} – премахване"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Orvanta"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1026 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1026 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "FileDescription" "Инсталиране на Orvanta – тест с избираем отговор"
VIAddVersionKey /LANG=1026 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1026 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICONS}\Orvanta.ico"
!define MUI_UNICON "${ICONS}\Orvanta.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Bulgarian"

; The folder TEST of the drive the programs are on: the Start menu starts them in their own
; folder, and they look for TEST at the root of its drive.
Var TestFolder

Section "Orvanta"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\orvanta.exe"
  File "${STAGE}\orvanta-teacher.exe"
  File "${STAGE}\orvanta-cfg.exe"
  File "${STAGE}\orvanta-bank.exe"
  File "${STAGE}\orvanta-results.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\COPYING.txt"
  File "${STAGE}\demo.ini"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The entries start the programs in their folder, so that TEST is that of its drive.
  CreateShortcut "$SMPROGRAMS\Orvanta.lnk" "$INSTDIR\orvanta.exe" "" "$INSTDIR\orvanta.exe" 0 \
    SW_SHOWNORMAL "" "Тест с избираем отговор"
  CreateShortcut "$SMPROGRAMS\${TEACHER_ENTRY}.lnk" "$INSTDIR\orvanta-teacher.exe" "" \
    "$INSTDIR\orvanta-teacher.exe" 0 SW_SHOWNORMAL "" "Настройки, въпроси и резултати на тестовете"

  ; TEST for every student: a folder made by the administrator belongs to the administrator,
  ; so the Users group (by its number, whatever the system's language calls it) gets the right
  ; to change what is in it. An existing TEST keeps its files.
  StrCpy $TestFolder "$INSTDIR" 2
  StrCpy $TestFolder "$TestFolder\TEST"
  CreateDirectory "$TestFolder"
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$TestFolder" /grant *S-1-5-32-545:(OI)(CI)M'
  Pop $0
  ${If} $0 != 0
    DetailPrint "Правата на $TestFolder не бяха дадени (icacls: $0): дайте на групата Users право да променя папката."
  ${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvanta.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\orvanta.exe"
  Delete "$INSTDIR\orvanta-teacher.exe"
  Delete "$INSTDIR\orvanta-cfg.exe"
  Delete "$INSTDIR\orvanta-bank.exe"
  Delete "$INSTDIR\orvanta-results.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\COPYING.txt"
  Delete "$INSTDIR\demo.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Orvanta.lnk"
  Delete "$SMPROGRAMS\${TEACHER_ENTRY}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DetailPrint "Папката TEST остава с настройките и резултатите в нея."
SectionEnd
