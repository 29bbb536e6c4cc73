# A typical laptop: one processor, two memory modules, an NVMe disk, one
# graphics adapter, a battery and two monitors, as Windows reports them.
function Name16([string]$text) { [uint16[]]@([int[]][char[]]$text + @(0) * (13 - $text.Length)) }
function Event($log, $provider, $id, $at, $level, $message, [object[]]$values) {
  [pscustomobject]@{ LogName = $log; ProviderName = $provider; Id = $id; Level = $level; Message = $message
    TimeCreated = [datetime]::SpecifyKind([datetime]$at, 'Utc')
    Properties = @($values | ForEach-Object { [pscustomobject]@{ Value = $_ } }) }
}
$uninstall = 'HKLM:\Software\Microsoft\Windows\CurrentVersion\Uninstall'
$uninstall32 = 'HKLM:\Software\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
$userUninstall = 'HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall'
$video = 'HKLM:\SYSTEM\ControlSet001\Control\Class\{4d36e968-e325-11ce-bfc1-08002be10318}'
@{
  Now = [datetime]::SpecifyKind([datetime]'2026-11-20T12:00:00', 'Utc')
  Environment = @{ firmware_type = 'UEFI' }
  Cim = @{
    'root\cimv2\Win32_ComputerSystem' = [pscustomobject]@{ Manufacturer = 'LENOVO'; Model = '20XWCTO1WW'
      SystemFamily = 'ThinkPad X1 Carbon Gen 9'; SystemSKUNumber = 'LENOVO_MT_20XW_BU_Think_FM_ThinkPad X1 Carbon Gen 9' }
    'root\cimv2\Win32_ComputerSystemProduct' = [pscustomobject]@{ Vendor = 'LENOVO'; Version = 'ThinkPad X1 Carbon Gen 9'; Name = '20XWCTO1WW' }
    'root\cimv2\Win32_BIOS' = [pscustomobject]@{ SMBIOSBIOSVersion = 'N32ET86W (1.62 )'; SerialNumber = 'PF3K7QZD'
      Manufacturer = 'LENOVO'; ReleaseDate = [datetime]'2023-08-17' }
    'root\cimv2\Win32_BaseBoard' = [pscustomobject]@{ Manufacturer = 'LENOVO'; Product = '20XWCTO1WW'; Version = 'SDK0J40697 WIN' }
    'root\cimv2\Win32_Processor' = [pscustomobject]@{ Name = '11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz'
      Manufacturer = 'GenuineIntel'; NumberOfCores = [uint32]4; NumberOfLogicalProcessors = [uint32]8; MaxClockSpeed = [uint32]2803
      L2CacheSize = [uint32]5120; L3CacheSize = [uint32]12288; Architecture = [uint16]9 }
    'root\cimv2\Win32_OperatingSystem' = [pscustomobject]@{ Caption = 'Microsoft Windows 11 Pro'; Version = '10.0.22631'
      BuildNumber = '22631'; InstallDate = [datetime]'2023-02-11T09:30:15'; TotalVisibleMemorySize = [uint64]16466148 }
    'root\cimv2\Win32_PhysicalMemory' = @(
      [pscustomobject]@{ DeviceLocator = 'ChannelA-DIMM0'; Capacity = [uint64]8589934592; Speed = [uint32]4267
        ConfiguredClockSpeed = [uint32]4267; Manufacturer = 'Samsung'; PartNumber = 'K4U6E3S4AA-MGCL'; SMBIOSMemoryType = [uint32]35 }
      [pscustomobject]@{ DeviceLocator = 'ChannelB-DIMM0'; Capacity = [uint64]8589934592; Speed = [uint32]4267
        ConfiguredClockSpeed = [uint32]4267; Manufacturer = 'Samsung'; PartNumber = 'K4U6E3S4AA-MGCL'; SMBIOSMemoryType = [uint32]35 })
    'root\cimv2\Win32_PhysicalMemoryArray' = [pscustomobject]@{ MemoryDevices = [uint16]2; MaxCapacity = [uint32]33554432; MaxCapacityEx = [uint64]33554432 }
    'root\cimv2\Win32_VideoController' = [pscustomobject]@{ Name = 'Intel(R) Iris(R) Xe Graphics'; AdapterRAM = [uint32]1073741824
      DriverVersion = '31.0.101.4502'; DriverDate = [datetime]'2023-06-06'; CurrentRefreshRate = [uint32]60; MaxRefreshRate = [uint32]60
      CurrentHorizontalResolution = [uint32]1920; CurrentVerticalResolution = [uint32]1200 }
    'root\wmi\WmiMonitorID' = @(
      [pscustomobject]@{ InstanceName = 'DISPLAY\LEN40BA\4&1c2b3f&0&UID8388688_0'; UserFriendlyName = (Name16 '') }
      [pscustomobject]@{ InstanceName = 'DISPLAY\DELA0A5\5&2f0e1a&0&UID4354_0'; UserFriendlyName = (Name16 'DELL U2720Q') }
      [pscustomobject]@{ InstanceName = 'DISPLAY\GSM5B7F\5&2f0e1a&0&UID4355_0'; UserFriendlyName = (Name16 'LG HDR 4K') })
    'root\wmi\BatteryStatus' = [pscustomobject]@{ PowerOnline = $true; Charging = $false; Voltage = [uint32]16842 }
    'root\wmi\BatteryStaticData' = [pscustomobject]@{ DesignedCapacity = [uint32]57000 }
    'root\cimv2\Win32_Battery' = [pscustomobject]@{ EstimatedChargeRemaining = [uint16]87 }
    'root\cimv2\Win32_USBController' = @(
      [pscustomobject]@{ Name = 'Intel(R) USB 3.10 eXtensible Host Controller - 1.20 (Microsoft)' }
      [pscustomobject]@{ Name = 'Intel(R) USB 3.20 eXtensible Host Controller - 1.20 (Microsoft)' })
    'root\cimv2\Win32_StartupCommand' = @(
      [pscustomobject]@{ Name = 'SecurityHealth'; Location = 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run'; Command = '%windir%\system32\SecurityHealthSystray.exe' }
      [pscustomobject]@{ Name = 'OneDrive'; Location = 'HKU\S-1-5-21-1004336348-1177238915-682003330-1001\SOFTWARE\Microsoft\Windows\CurrentVersion\Run'; Command = '"C:\Program Files\Microsoft OneDrive\OneDrive.exe" /background' })
    'root\cimv2\Win32_LogicalDisk' = @(
      [pscustomobject]@{ DeviceID = 'C:'; Size = [uint64]510770802688 }
      [pscustomobject]@{ DeviceID = 'E:'; Size = [uint64]31914983424 })
  }
  PhysicalDisk = [pscustomobject]@{ FriendlyName = 'SAMSUNG MZVLB512HBJQ-000L7'; MediaType = 'SSD'; BusType = 'NVMe'
    HealthStatus = 'Healthy'; Size = [uint64]512110190592 }
  Disk = @(
    [pscustomobject]@{ Number = [uint32]0; FriendlyName = 'SAMSUNG MZVLB512HBJQ-000L7'; BusType = 'NVMe' }
    [pscustomobject]@{ Number = [uint32]1; FriendlyName = 'SanDisk Ultra'; BusType = 'USB' })
  Partition = @(
    [pscustomobject]@{ DiskNumber = [uint32]0; DriveLetter = [char]'C' }
    [pscustomobject]@{ DiskNumber = [uint32]1; DriveLetter = [char]'e' })
  PnpDevice = @(
    [pscustomobject]@{ Class = 'Camera'; FriendlyName = 'Integrated Camera'; Status = 'OK'; Problem = 0 }
    [pscustomobject]@{ Class = 'AudioEndpoint'; FriendlyName = 'Microphone Array (Realtek(R) Audio)'; Status = 'OK'; Problem = 0 }
    [pscustomobject]@{ Class = 'AudioEndpoint'; FriendlyName = 'MICROPHONE (USB PnP Audio Device)'; Status = 'OK'; Problem = 0 }
    [pscustomobject]@{ Class = 'AudioEndpoint'; FriendlyName = 'Speakers (Realtek(R) Audio)'; Status = 'OK'; Problem = 0 }
    [pscustomobject]@{ Class = 'Bluetooth'; FriendlyName = 'Intel(R) Wireless Bluetooth(R)'; Status = 'OK'; Problem = 0 }
    [pscustomobject]@{ Class = 'Bluetooth'; FriendlyName = 'WH-1000XM4'; Status = 'OK'; Problem = 0 }
    [pscustomobject]@{ Class = 'SecurityDevices'; FriendlyName = 'Trusted Platform Module 2.0'; Status = 'OK'; Problem = 0 }
    [pscustomobject]@{ Class = 'System'; FriendlyName = 'PCI Data Acquisition and Signal Processing Controller'; Status = 'Error'; Problem = 28 })
  NetAdapter = @(
    [pscustomobject]@{ Name = 'Wi-Fi'; InterfaceDescription = 'Intel(R) Wi-Fi 6 AX201 160MHz'; Status = 'Up'
      MediaType = 'Native 802.11'; MacAddress = 'A4-C3-F0-1B-2C-EE' }
    [pscustomobject]@{ Name = 'Ethernet'; InterfaceDescription = 'Intel(R) Ethernet Connection (13) I219-V'; Status = 'Disconnected'
      MediaType = '802.3'; MacAddress = '54-05-DB-11-22-33' })
  MpComputerStatus = [pscustomobject]@{ RealTimeProtectionEnabled = $true; AntivirusEnabled = $true }
  FirewallProfile = @(
    @{ Name = 'Domain'; Enabled = 'True' }, @{ Name = 'Private'; Enabled = 'True' }, @{ Name = 'Public'; Enabled = 'True' })
  Registry = @{
    'HKLM:\SOFTWARE\Microsoft\Enrollments\Context' = @{}
    'HKLM:\SOFTWARE\Microsoft\Enrollments\Ownership' = @{}
    'HKLM:\SOFTWARE\Microsoft\Enrollments\{5E3C1E5B-0BB4-4C4F-8F55-1D3F0E2A9C11}' = @{ ProviderID = 'Local Authority'; EnrollmentType = 0 }
    "$uninstall\7-Zip" = @{ DisplayName = '7-Zip 23.01 (x64)'; DisplayVersion = '23.01'; Publisher = 'Igor Pavlov'
      UninstallString = 'C:\Program Files\7-Zip\Uninstall.exe'; EstimatedSize = 5960 }
    "$uninstall\{90160000-008C-0000-1000-0000000FF1CE}" = @{ DisplayName = 'Office 16 Click-to-Run Extensibility Component'
      UninstallString = 'MsiExec.exe /X{90160000-008C-0000-1000-0000000FF1CE}'; SystemComponent = 1 }
    "$uninstall\{0D3E2FA1-7E64-4B1D-9A2B-21E6C0D2A7E0}" = @{ DisplayName = 'Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.38.33130'
      DisplayVersion = '14.38.33130.0'; Publisher = 'Microsoft Corporation'; UninstallString = '"C:\ProgramData\Package Cache\vc_redist.x64.exe" /uninstall'
      EstimatedSize = 20464; InstallDate = '20231114' }
    "$uninstall32\Notepad++" = @{ DisplayName = 'Notepad++ (32-bit x86)'; DisplayVersion = '8.5.8'; Publisher = 'Notepad++ Team'
      UninstallString = '"C:\Program Files (x86)\Notepad++\uninstall.exe"'; EstimatedSize = 14336; InstallDate = '20231002' }
    "$uninstall32\KB5001716" = @{ DisplayName = 'Update for Windows 10 (KB5001716)'; UninstallString = 'x'; ParentKeyName = 'OperatingSystem' }
    "$userUninstall\Spotify" = @{ DisplayName = 'Spotify'; DisplayVersion = '1.2.25.1011.g0348b2ea'; Publisher = 'Spotify AB'
      UninstallString = 'C:\Users\jane\AppData\Roaming\Spotify\Spotify.exe /uninstall' }
    "$video\0000" = @{ DriverDesc = 'Intel(R) Iris(R) Xe Graphics'; 'HardwareInformation.qwMemorySize' = [uint64]1073741824 }
    "$video\Properties" = @{}
    'HKLM:\SYSTEM\CurrentControlSet\Control\SecureBoot\State' = @{ UEFISecureBootEnabled = 1 }
  }
  BatteryReport = @'
<?xml version="1.0" encoding="utf-8"?>
<BatteryReport xmlns="http://schemas.microsoft.com/battery/2012">
  <Batteries>
    <Battery>
      <Id>5B10W13930</Id>
      <Manufacturer>SMP</Manufacturer>
      <Chemistry>LiP</Chemistry>
      <DesignCapacity>57000</DesignCapacity>
      <FullChargeCapacity>51240</FullChargeCapacity>
      <CycleCount>187</CycleCount>
    </Battery>
  </Batteries>
</BatteryReport>
'@
  PowerScheme = 'Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e  (Balanced)'
  WinEvent = @(
    Event System 'EventLog' 6005 '2023-02-11T09:31:00' 4 'The Event log service was started.' @()
    Event System 'Microsoft-Windows-WER-SystemErrorReporting' 1001 '2026-11-02T07:45:10' 2 `
      'The computer has rebooted from a bugcheck.  The bugcheck was: 0x0000007e (0xffffffffc0000005, 0xfffff8026b3a1c2d, 0xffffde0b2a1f7e58, 0xffffde0b2a1f7690).' @('0x0000007e')
    Event System 'Microsoft-Windows-Kernel-Power' 41 '2026-11-02T07:45:05' 1 'The system has rebooted without cleanly shutting down first.' @(126, 0)
    Event System 'Microsoft-Windows-Kernel-Power' 41 '2026-10-15T18:20:00' 1 'The system has rebooted without cleanly shutting down first.' @(0, 0)
    Event System 'Microsoft-Windows-WHEA-Logger' 17 '2026-10-30T11:00:00' 3 'A corrected hardware error has occurred.' @()
    Event System 'Microsoft-Windows-WHEA-Logger' 18 '2026-10-01T10:00:00' 2 'A fatal hardware error has occurred.' @()
    Event System 'Microsoft-Windows-WER-SystemErrorReporting' 1001 '2026-01-05T10:00:00' 2 'Too old: 0x00000050' @('0x00000050')
    Event Application 'Application Error' 1000 '2026-11-18T09:00:00' 2 'Faulting application name: chrome.exe' @('chrome.exe', '119.0.6045.160')
    Event Application 'Application Error' 1000 '2026-11-12T09:00:00' 2 'Faulting application name: chrome.exe' @('chrome.exe', '119.0.6045.160')
    Event Application 'Application Error' 1000 '2026-11-10T09:00:00' 2 'Faulting application name: Teams.exe' @('Teams.exe', '1.6.0.24078')
    Event Application 'Application Error' 1000 '2026-11-08T09:00:00' 2 'Faulting application name: WINWORD.EXE' @('WINWORD.EXE', '16.0.17029.20028')
    Event Application 'Application Error' 1000 '2026-11-06T09:00:00' 2 'Faulting application name: winword.exe' @('winword.exe', '16.0.17029.20028'))
  Com = @{
    'Shell.Application' = {
      $shell = [pscustomobject]@{}
      $shell | Add-Member ScriptMethod NameSpace {
        param($where)
        $folder = [pscustomobject]@{ Where = $where }
        $self = [pscustomobject]@{}
        $self | Add-Member ScriptMethod ExtendedProperty { param($name) if ($name -eq 'System.Volume.BitLockerProtection') { 1 } }
        $folder | Add-Member NoteProperty Self $self
        $folder | Add-Member ScriptMethod Items { @([pscustomobject]@{ Name = 'report.docx'; Size = 1048576 }, [pscustomobject]@{ Name = 'video.mp4'; Size = 52428800 }) }
        $folder
      }
      $shell
    }
    'Microsoft.Update.Session' = {
      $session = [pscustomobject]@{}
      $session | Add-Member ScriptMethod CreateUpdateSearcher {
        $searcher = [pscustomobject]@{}
        $searcher | Add-Member ScriptMethod Search {
          param($criteria)
          [pscustomobject]@{ Updates = @(
              [pscustomobject]@{ Title = '2026-11 Cumulative Update for Windows 11 Version 23H2 for x64-based Systems (KB5046633)' }
              [pscustomobject]@{ Title = 'Security Intelligence Update for Microsoft Defender Antivirus - KB2267602 (Version 1.421.1234.0)' }) }
        }
        $searcher
      }
      $session
    }
  }
}
