" Vim syntax file for the script language of The Brimwold.
"
" A script is read line by line, and a keyword counts only as a whole line,
" with no blank before or after it. Lines outside the blocks are passed over
" by the game and shown as comments; inside a block, options are shown in
" the options part and commands in the commands part, as the game reads
" them; the lines of a text block (&start .. &end) are text, keywords
" included. Other lines of a block, usually the arguments of the keyword
" above them, are plain. Event files (.evn) get the event runner's keywords,
" every other script the scenario runner's.
"
" The keywords are ASCII, so the files match in any 'fileencoding' (the
" game's own files are CP949 with CR LF line ends).

if exists('b:current_syntax')
  finish
endif
let s:cpo_save = &cpo
set cpo&vim

let s:scenario_options = [':switch', ':samevar', ':location', ':per', ':perspip', ':chrnum', ':fam', ':pervar', ':gold', ':nocarry', ':members', ':branch', ':nobranch', ':incity', ':confirm', ':aftertime']
let s:scenario_commands = [':dlg', ':announce', ':talk', ':switch', ':exitfile', ':addgoto', ':addcarry', ':change', ':onwar', ':offwar', ':stopquest', ':famadd', ':ondungeon', ':fight', ':additem', ':storeitem', ':addvar', ':killone', ':setvar', ':addrandom', ':openguild', ':gp', ':changequest', ':onquest', ':offquest']
let s:event_options = [':switch', ':aftertime', ':chrnum', ':gold', ':nocarry', ':members', ':branch', ':nobranch', ':incity', ':confirm']
let s:event_commands = [':dlg', ':talk', ':talkchr', ':switch', ':exitfile', ':gp', ':addgoto', ':addrandom', ':openguild', ':famadd', ':ondungeon', ':offwar', ':storeitem']
let s:war_join_commands = [':addpiptovar100']
let s:war_end_commands = [':endthewar']

" A whole line: the game's files end their lines with CR LF, which Vim reads
" as a DOS file unless a line end is mixed; then the CR stays in the line.
function! s:Line(text) abort
  return '/^' . escape(a:text, '/\.*$^~[]') . '\r\=$/'
endfunction

function! s:Keywords(group, words) abort
  for l:word in a:words
    execute 'syntax match' a:group s:Line(l:word) 'contained'
  endfor
endfunction

let s:event = expand('%:e') ==# 'evn'

syntax sync fromstart
syntax case match

" Outside the blocks everything is passed over.
syntax match brimwoldPassedOver /^.*$/

" What options and commands share: a number argument (the rest of its line
" is passed over), and the two states of a switch.
syntax match brimwoldNumber /^\s*[-+]\=\d\+\ze\%(\s.*\)\=\r\=$/ contained nextgroup=brimwoldRemark
syntax match brimwoldRemark /.*$/ contained
execute 'syntax match brimwoldSwitchState' s:Line('&on') 'contained'
execute 'syntax match brimwoldSwitchState' s:Line('&off') 'contained'
syntax cluster brimwoldArguments contains=brimwoldNumber,brimwoldSwitchState

" The options part; trade and search files begin it with -opt- or -startopt.
execute 'syntax match brimwoldBlockMarker' s:Line('-opt-') 'contained'
execute 'syntax match brimwoldBlockMarker' s:Line('-startopt') 'contained'
call s:Keywords('brimwoldOption', s:event ? s:event_options : s:scenario_options)
syntax cluster brimwoldOptionLines contains=brimwoldOption,brimwoldBlockMarker,@brimwoldArguments

" The commands part, with its text blocks.
syntax region brimwoldText matchgroup=brimwoldTextMarker start=/^&start\r\=$/ end=/^&end\r\=$/ contained
call s:Keywords('brimwoldCommand', s:event ? s:event_commands : s:scenario_commands)
syntax cluster brimwoldCommandLines contains=brimwoldCommand,brimwoldText,@brimwoldArguments

" A block: [START], options up to -optend-, commands up to [END].
syntax region brimwoldOptionPart matchgroup=brimwoldBlockMarker start=/^\[START\]\r\=$/ end=/^\ze-optend-\r\=$/
      \ contains=@brimwoldOptionLines nextgroup=brimwoldCommandPart
syntax region brimwoldCommandPart matchgroup=brimwoldBlockMarker start=/^-optend-\r\=$/ end=/^\[END\]\r\=$/
      \ contained contains=@brimwoldCommandLines

" War files: [onjoin] with commands up to :end, and [onend] with options up
" to -optend- and commands up to :end. Each section has a command of its own.
if !s:event
  call s:Keywords('brimwoldWarJoinCommand', s:war_join_commands)
  call s:Keywords('brimwoldWarEndCommand', s:war_end_commands)
  syntax region brimwoldWarJoin matchgroup=brimwoldBlockMarker start=/^\[onjoin\]\r\=$/ end=/^:end\r\=$/
        \ contains=@brimwoldCommandLines,brimwoldWarJoinCommand
  syntax region brimwoldWarEndOptions matchgroup=brimwoldBlockMarker start=/^\[onend\]\r\=$/ end=/^\ze-optend-\r\=$/
        \ contains=@brimwoldOptionLines nextgroup=brimwoldWarEndCommands
  syntax region brimwoldWarEndCommands matchgroup=brimwoldBlockMarker start=/^-optend-\r\=$/ end=/^:end\r\=$/
        \ contained contains=@brimwoldCommandLines,brimwoldWarEndCommand
endif

highlight default link brimwoldPassedOver Comment
highlight default link brimwoldRemark Comment
highlight default link brimwoldBlockMarker PreProc
highlight default link brimwoldOption Conditional
highlight default link brimwoldCommand Statement
highlight default link brimwoldWarJoinCommand Statement
highlight default link brimwoldWarEndCommand Statement
highlight default link brimwoldTextMarker Delimiter
highlight default link brimwoldText String
highlight default link brimwoldSwitchState Boolean
highlight default link brimwoldNumber Number

let b:current_syntax = 'brimwold'
let &cpo = s:cpo_save
unlet s:cpo_save
