# Reads the program's scripts (a JSON list of {name, args}, the script last)
# and prints, as JSON, each one's parse errors and the constructs Windows
# PowerShell 5.1 does not have, found by walking the syntax tree.
using namespace System.Management.Automation.Language
param([Parameter(Mandatory)][string]$ListPath)
$ErrorActionPreference = 'Stop'
[Console]::OutputEncoding = New-Object System.Text.UTF8Encoding $false
Set-StrictMode -Version Latest

$newCommands = 'Join-String', 'Get-Error', 'Test-Json', 'ConvertFrom-Markdown', 'Show-Markdown', 'Get-Uptime',
  'Remove-Alias', 'Remove-Service', 'Get-MarkdownOption', 'Set-MarkdownOption', 'Update-List'
$aliases = @{ '%' = 'ForEach-Object'; 'foreach' = 'ForEach-Object'; '?' = 'Where-Object'; 'where' = 'Where-Object'
  'select' = 'Select-Object'; 'sort' = 'Sort-Object'; 'gc' = 'Get-Content'; 'sc' = 'Set-Content'; 'ac' = 'Add-Content'
  'iwr' = 'Invoke-WebRequest'; 'irm' = 'Invoke-RestMethod'; 'gdr' = 'Get-PSDrive' }
$newParameters = @{
  'ForEach-Object' = 'Parallel', 'ThrottleLimit', 'TimeoutSeconds', 'AsJob', 'UseNewRunspace'
  'ConvertTo-Json' = 'AsArray', 'EnumsAsStrings', 'EscapeHandling'
  'ConvertFrom-Json' = 'AsHashtable', 'Depth', 'NoEnumerate', 'DateKind'
  'Sort-Object' = 'Top', 'Bottom'
  'Get-Content' = 'AsByteStream'
  'Set-Content' = 'AsByteStream'
  'Add-Content' = 'AsByteStream'
  'Get-Date' = 'AsUTC', 'UnixTimeSeconds'
  'Split-Path' = 'Extension', 'LeafBase'
  'Select-String' = 'Raw', 'NoEmphasis', 'Culture'
  'Invoke-WebRequest' = 'SkipCertificateCheck', 'SkipHttpErrorCheck', 'Authentication', 'Token', 'StatusCodeVariable'
  'Invoke-RestMethod' = 'SkipCertificateCheck', 'SkipHttpErrorCheck', 'Authentication', 'Token', 'StatusCodeVariable'
  'Where-Object' = 'Not'
  'Get-ChildItem' = 'FollowSymlink'
  'Test-Connection' = 'TcpPort', 'Traceroute', 'MtuSize', 'Repeat'
}
$newVariables = 'PSStyle', 'IsWindows', 'IsLinux', 'IsMacOS', 'IsCoreCLR', 'PSNativeCommandUseErrorActionPreference',
  'PSNativeCommandArgumentPassing', 'EnabledExperimentalFeatures'

function Get-Gaps([Ast]$root) {
  $all = $root.FindAll({ $true }, $true)
  foreach ($node in $all) {
    $at = "line $($node.Extent.StartLineNumber): $($node.Extent.Text -replace '\s+', ' ')"
    if ($at.Length -gt 120) { $at = $at.Substring(0, 120) }
    switch ($node.GetType().Name) {
      'TernaryExpressionAst' { "ternary operator at $at" }
      'PipelineChainAst' { "pipeline chain (&& or ||) at $at" }
      'BinaryExpressionAst' {
        if ($node.Operator -eq [TokenKind]::QuestionQuestion) { "?? at $at" }
        if ($node.Operator -in [TokenKind]::Ireplace, [TokenKind]::Creplace -and
            $node.Right -is [ArrayLiteralAst] -and $node.Right.Elements.Count -eq 2 -and
            $node.Right.Elements[1] -is [ScriptBlockExpressionAst]) { "-replace with a script block at $at" }
      }
      'AssignmentStatementAst' {
        if ($node.Operator -eq [TokenKind]::QuestionQuestionEquals) { "??= at $at" }
      }
      { $_ -in 'MemberExpressionAst', 'InvokeMemberExpressionAst', 'IndexExpressionAst' } {
        if ($node.NullConditional) { "null-conditional access at $at" }
      }
      'ScriptBlockAst' {
        if ($node.CleanBlock) { "clean block at $at" }
      }
      'VariableExpressionAst' {
        if ($node.VariablePath.UserPath -in $newVariables) { "`$$($node.VariablePath.UserPath) at $at" }
      }
      'CommandAst' {
        $name = $node.GetCommandName()
        if ($name) {
          if ($aliases.ContainsKey($name)) { $name = $aliases[$name] }
          if ($name -in $newCommands) { "$name at $at" }
          $key = $newParameters.Keys | Where-Object { $_ -eq $name } | Select-Object -First 1
          if ($key) {
            foreach ($p in $node.CommandElements | Where-Object { $_ -is [CommandParameterAst] }) {
              $given = $p.ParameterName
              foreach ($new in $newParameters[$key]) {
                if ($given.Length -ge 2 -and $new.StartsWith($given, [StringComparison]::OrdinalIgnoreCase)) {
                  "$name -$new at $at"
                }
              }
            }
          }
        }
      }
    }
  }
}

$list = Get-Content -Raw -Encoding utf8 $ListPath | ConvertFrom-Json
$report = foreach ($entry in $list) {
  $script = $entry.args[-1]
  $tokens = $null
  $errors = $null
  $ast = [Parser]::ParseInput($script, [ref]$tokens, [ref]$errors)
  $problems = @($errors | ForEach-Object { "parse error at line $($_.Extent.StartLineNumber): $($_.Message)" })
  $problems += @(Get-Gaps $ast)
  [pscustomobject]@{ name = $entry.name; problems = @($problems) }
}
ConvertTo-Json -InputObject @($report) -Depth 3 -Compress
