; Tarnel's installer, made by scripts/windows-package.sh with makensis, which
; defines VERSION, VERSION4, STAGE (the folder with the files), OUTFILE, ICON,
; IDENTIFIER, PUBLISHER, COPYRIGHT and, when signing, SIGN (the signing command).
;   interactive: a person double-clicks it
;   /S           silent: no window at all
;   /PASSIVE     only the progress, no question; Tarnel starts again at the end
;   /WAITPID=n   first waits (30 s at most) for the program that started it to end
; For the current user only: no administrator prompt.
; x64 only, as the program is.
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS Win10
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define PRODUCT "Tarnel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIER}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An update goes where the installed copy is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"

!ifdef SIGN
  !finalize '"${SIGN}" "%1"' = 0
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenPassive
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenPassive
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenPassive
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarnel.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the default; Windows' own language picks the other.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Vietnamese"

LangString RemoveData ${LANG_ENGLISH} "Also delete Tarnel's stored reports and its log on this computer?"
LangString RemoveData ${LANG_VIETNAMESE} "Xoá luôn các báo cáo đã lưu và nhật ký của Tarnel trên máy này?"
LangString NotReplaced ${LANG_ENGLISH} "tarnel.exe could not be replaced: close Tarnel and try again."
LangString NotReplaced ${LANG_VIETNAMESE} "Không thay được tarnel.exe: hãy đóng Tarnel rồi thử lại."

; What the updater reads, as from tarnel.exe, and Explorer's Details tab.
VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "InternalName" "tarnel-setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "tarnel-${VERSION}-setup.exe"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

Var Passive

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PASSIVE" $R1
  ${IfNot} ${Errors}
    StrCpy $Passive 1
    SetAutoClose true
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/WAITPID=" $R1
  ${IfNot} ${Errors}
    Call WaitForProgram
  ${EndIf}
FunctionEnd

; The program that started an update ends so that its file can be replaced.
Function WaitForProgram
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i $R1) p .r2'
  ${If} $2 != 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i 30000) i .r3'
    System::Call 'kernel32::CloseHandle(p r2)'
  ${EndIf}
FunctionEnd

Function SkipWhenPassive
  ${If} $Passive == 1
    Abort
  ${EndIf}
FunctionEnd

; A running copy can be renamed, not overwritten: it is set aside (the
; program removes "tarnel.exe.old" at its next start) and put back when the
; new file cannot be written, so the old version keeps working.
Section "Tarnel"
  SetOutPath "$INSTDIR"
  SetOverwrite on
  Delete "$INSTDIR\tarnel.exe.old"
  ${If} ${FileExists} "$INSTDIR\tarnel.exe"
    Rename "$INSTDIR\tarnel.exe" "$INSTDIR\tarnel.exe.old"
  ${EndIf}
  ClearErrors
  File "/oname=tarnel.exe" "${STAGE}\tarnel.exe"
  ${If} ${Errors}
    Delete "$INSTDIR\tarnel.exe"
    Rename "$INSTDIR\tarnel.exe.old" "$INSTDIR\tarnel.exe"
    MessageBox MB_ICONSTOP "$(NotReplaced)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete "$INSTDIR\tarnel.exe.old"
  File "${STAGE}\WebView2Loader.dll"
  File "${STAGE}\README.txt"
  File "${STAGE}\THIRD-PARTY-NOTICES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tarnel.exe" "" "$INSTDIR\tarnel.exe" 0

  ; What Settings › Apps shows and removes the program by.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnel.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ${If} $Passive == 1
    Exec '"$INSTDIR\tarnel.exe"'
  ${EndIf}
SectionEnd

; Removes what the installer put down; the reports (the web view's storage)
; and the log stay unless the user asks otherwise (never when silent).
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\tarnel.exe"
  Delete "$INSTDIR\tarnel.exe.old"
  Delete "$INSTDIR\WebView2Loader.dll"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\.tarnel.exe.*.tmp"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveData)" /SD IDNO IDNO keep
    RMDir /r "$LOCALAPPDATA\${IDENTIFIER}"
  keep:
SectionEnd
