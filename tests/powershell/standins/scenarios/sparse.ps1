# A desktop that answers little: one memory module (a single object, not a
# list), no battery, no camera or sound devices, an HDD in warning, firmware
# placeholders, Defender's service stopped, no firewall profiles, one
# startup entry, an empty recycle bin and empty event logs.
$data = & (Join-Path $PSScriptRoot 'laptop.ps1')
$cim = $data.Cim
$cim['root\cimv2\Win32_ComputerSystem'] = [pscustomobject]@{ Manufacturer = 'To be filled by O.E.M.'; Model = 'To be filled by O.E.M.'
  SystemFamily = $null; SystemSKUNumber = 'Default string' }
$cim['root\cimv2\Win32_ComputerSystemProduct'] = [pscustomobject]@{ Vendor = 'To be filled by O.E.M.'; Version = 'None'; Name = 'System Product Name' }
$cim['root\cimv2\Win32_BIOS'] = [pscustomobject]@{ SMBIOSBIOSVersion = '1402'; SerialNumber = 'To be filled by O.E.M.'
  Manufacturer = 'American Megatrends Inc.'; ReleaseDate = $null }
$cim['root\cimv2\Win32_BaseBoard'] = [pscustomobject]@{ Manufacturer = 'ASUSTeK COMPUTER INC.'; Product = 'PRIME B450M-A'; Version = 'Default string' }
$cim['root\cimv2\Win32_Processor'] = [pscustomobject]@{ Name = 'AMD Ryzen 5 3600 6-Core Processor'; Manufacturer = 'AuthenticAMD'
  NumberOfCores = [uint32]6; NumberOfLogicalProcessors = [uint32]12; MaxClockSpeed = [uint32]3600
  L2CacheSize = [uint32]3072; L3CacheSize = [uint32]32768; Architecture = [uint16]9 }
$cim['root\cimv2\Win32_PhysicalMemory'] = [pscustomobject]@{ DeviceLocator = 'DIMM_A1'; Capacity = [uint64]17179869184
  Speed = [uint32]3200; ConfiguredClockSpeed = [uint32]2666; Manufacturer = 'Unknown'; PartNumber = 'CMK16GX4M1E3200C16'; SMBIOSMemoryType = [uint32]26 }
$cim.Remove('root\cimv2\Win32_PhysicalMemoryArray')
$cim['root\cimv2\Win32_VideoController'] = [pscustomobject]@{ Name = 'Microsoft Basic Display Adapter'; AdapterRAM = $null
  DriverVersion = '10.0.22621.1'; DriverDate = $null; CurrentRefreshRate = $null; MaxRefreshRate = $null
  CurrentHorizontalResolution = $null; CurrentVerticalResolution = $null }
$cim.Remove('root\wmi\WmiMonitorID')
$cim.Remove('root\wmi\BatteryStatus')
$cim.Remove('root\wmi\BatteryStaticData')
$cim.Remove('root\cimv2\Win32_Battery')
$cim['root\cimv2\Win32_USBController'] = [pscustomobject]@{ Name = 'Standard OpenHCD USB Host Controller' }
$cim['root\cimv2\Win32_StartupCommand'] = [pscustomobject]@{ Name = 'Steam'; Location = 'HKU\S-1-5-21-1-1-1-1001\SOFTWARE\Microsoft\Windows\CurrentVersion\Run'; Command = 'steam.exe -silent' }
$data.PhysicalDisk = [pscustomobject]@{ FriendlyName = 'WDC WD10EZEX-08WN4A0'; MediaType = 'HDD'; BusType = 'SATA'
  HealthStatus = 'Warning'; Size = [uint64]1000204886016 }
$data.PnpDevice = @(
  [pscustomobject]@{ Class = 'Bluetooth'; FriendlyName = 'Generic Bluetooth Adapter'; Status = 'Error'; Problem = 43 })
$data.NetAdapter = [pscustomobject]@{ Name = 'Ethernet'; InterfaceDescription = 'Realtek PCIe GbE Family Controller'; Status = 'Up'
  MediaType = '802.3'; MacAddress = '04-D4-C4-AA-BB-CC' }
$data.MpComputerStatus = $null
$data.Environment = @{ firmware_type = 'Legacy' }
$data.FirewallProfile = @()
$data.BatteryReport = $null
$data.PowerScheme = $null
$data.WinEvent = @()
$data.Registry = @{}
$data.Com['Shell.Application'] = {
  $shell = [pscustomobject]@{}
  $shell | Add-Member ScriptMethod NameSpace {
    param($where)
    $folder = [pscustomobject]@{ Self = [pscustomobject]@{} }
    $folder.Self | Add-Member ScriptMethod ExtendedProperty { param($name) }
    $folder | Add-Member ScriptMethod Items { }
    $folder
  }
  $shell
}
$data
