#include "inspect/hardware.h"

namespace tarnel::inspect {

// A device query that fails leaves $bad null, never an empty list: no
// driver was read. Names match in the invariant culture, so a Turkish
// system's "I" still matches "i".
const char* const kInventoryScript = R"PS(
$ErrorActionPreference='SilentlyContinue'
$cs=Get-CimInstance Win32_ComputerSystem | Select-Object Manufacturer,Model,SystemFamily
$bios=Get-CimInstance Win32_BIOS | Select-Object SMBIOSBIOSVersion,SerialNumber
$cpu=Get-CimInstance Win32_Processor | Select-Object -First 1 Name,NumberOfCores,NumberOfLogicalProcessors,MaxClockSpeed
$os=Get-CimInstance Win32_OperatingSystem | Select-Object Caption,Version,BuildNumber
$ram=@(Get-CimInstance Win32_PhysicalMemory | Select-Object Capacity,Speed,Manufacturer)
$slots=(Get-CimInstance Win32_PhysicalMemoryArray | Measure-Object -Property MemoryDevices -Sum).Sum
$gpu=@(Get-CimInstance Win32_VideoController | Select-Object Name,AdapterRAM,CurrentHorizontalResolution,CurrentVerticalResolution,CurrentRefreshRate,DriverVersion)
$mon=@(Get-CimInstance -Namespace root\wmi WmiMonitorID | ForEach-Object { ($_.UserFriendlyName | Where-Object { $_ -ne 0 } | ForEach-Object { [char]$_ }) -join '' })
$disk=@(Get-PhysicalDisk | Select-Object FriendlyName,MediaType,BusType,HealthStatus,Size)
$cam=@(Get-PnpDevice -Class Camera,Image -PresentOnly | Select-Object -ExpandProperty FriendlyName)
$mic=@(Get-PnpDevice -Class AudioEndpoint -PresentOnly | Where-Object { [regex]::IsMatch([string]$_.FriendlyName,'Microphone|Mic','IgnoreCase,CultureInvariant') } | Select-Object -ExpandProperty FriendlyName)
$spk=@(Get-PnpDevice -Class AudioEndpoint -PresentOnly | Where-Object { [regex]::IsMatch([string]$_.FriendlyName,'Speaker|Headphone|Loa','IgnoreCase,CultureInvariant') } | Select-Object -ExpandProperty FriendlyName)
$net=@(Get-NetAdapter -Physical | Select-Object Name,InterfaceDescription,Status)
$bad=$null
try{$bad=@(Get-PnpDevice -PresentOnly -ErrorAction Stop | Where-Object { $_.Status -eq 'Error' -or $_.Problem -gt 0 } | Select-Object -ExpandProperty FriendlyName)}catch{}
[pscustomobject]@{cs=$cs;bios=$bios;cpu=$cpu;os=$os;ram=$ram;slots=$slots;gpu=$gpu;mon=$mon;disk=$disk;cam=$cam;mic=$mic;spk=$spk;net=$net;bad=$bad} | ConvertTo-Json -Depth 4 -Compress)PS";

}  // namespace tarnel::inspect
