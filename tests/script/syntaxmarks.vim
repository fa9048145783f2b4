" Run by the syntax file test over the files named on Vim's command line:
" writes to $SYNTAXMARKS one line a file, with the file's name, its filetype
" and the syntax group at the start of each of its lines, separated by tabs,
" and last a line "errors" with the error message Vim gave, if any. The
" first error ends the run (Vim waits a second after each).
let s:out = []
let v:errmsg = ''
for s:file in argv()
  execute 'edit!' fnameescape(s:file)
  if v:errmsg !=# ''
    break
  endif
  let s:groups = map(range(1, line('$')), 'synIDattr(synID(v:val, 1, 1), "name")')
  call add(s:out, join([fnamemodify(s:file, ':p'), &filetype] + s:groups, "\t"))
endfor
call add(s:out, "errors\t" . v:errmsg)
call writefile(s:out, $SYNTAXMARKS)
qall!
